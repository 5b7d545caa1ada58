/*
 * Moves the application settings between the settings file and the settings screen. applySettings
 * reads the file, copies session values into the window, switches the texts to the stored language
 * and selects each stored index, which runs the change handlers. m_restoringSettings stays set for
 * the whole call, so DoSaveState writes nothing until every choice is applied. From then on each
 * handler applies its choice and saves a block built by CurrentSettings, which uses the defaults
 * for any list without a selection.
 */
#include "shell/TFormMain.h"

#include "shell/AppSettingsScreen.h"
#include "shell/TileListView.h"
#include "storage/TSettingsBlock.h"
#include "UiLogging.h"

#include <QComboBox>
#include <QScopedValueRollback>

namespace {

// The selection of a choice list, or the fallback when nothing is selected.
int selected(const QComboBox* choice, int fallback)
{
    // E.g. a list still at -1 with fallback 2 gives 2.
    return choice->currentIndex() >= 0 ? choice->currentIndex() : fallback;
}

} // namespace

void TFormMain::applySettings()
{
    // A read error is only logged; the settings from the load are applied all the same.
    const TSettingsLoad load = ReadSettingsFile(SettingsFilePath());
    if (!load.error.isEmpty())
        qCWarning(lcShell) << "settings not read:" << load.error;
    FirstLaunch = load.FirstLaunch;
    const TSettingsBlock& settings = load.settings;

    // Applying the stored selections runs the change handlers; they must not write a half-applied block.
    QScopedValueRollback restoring(m_restoringSettings, true);
    SessionHash = settings.Hash;
    VerzeBirch = settings.VerzeBirch;
    UzivJazykDB = settings.UzivJazykDB;
    // This must come before the column width is selected, because it fills that list, which starts
    // empty.
    RefreshTexty(true, settings.DefaultLanguage);
    m_appSettings->cmbPocSlDatascopy()->setCurrentIndex(settings.PocSlDatascopy);
    m_appSettings->cmbColorScheme()->setCurrentIndex(settings.ColorScheme);
    m_appSettings->cmbMaxBrowseItems()->setCurrentIndex(settings.MaxBrowseItems);
    m_appSettings->cmbColumnWidth()->setCurrentIndex(settings.ColumnWidth);
}

TSettingsBlock TFormMain::CurrentSettings() const
{
    // A default block supplies the value for each list that has no selection yet.
    const TSettingsBlock defaults;
    TSettingsBlock settings;
    settings.Hash = SessionHash;
    settings.PocSlDatascopy = selected(m_appSettings->cmbPocSlDatascopy(), defaults.PocSlDatascopy);
    settings.DefaultLanguage = selected(m_appSettings->cmbDefaultLanguage(), defaults.DefaultLanguage);
    settings.ColorScheme = selected(m_appSettings->cmbColorScheme(), defaults.ColorScheme);
    settings.MaxBrowseItems = selected(m_appSettings->cmbMaxBrowseItems(), defaults.MaxBrowseItems);
    settings.VerzeBirch = VerzeBirch;
    settings.UzivJazykDB = UzivJazykDB;
    settings.ColumnWidth = selected(m_appSettings->cmbColumnWidth(), defaults.ColumnWidth);
    return settings;
}

void TFormMain::DoSaveState()
{
    if (m_restoringSettings)
        return;
    const StorageStatus status = WriteSettingsFile(SettingsFilePath(), CurrentSettings());
    // A failed write is only logged; the choice stays in effect on screen.
    if (!status)
        qCWarning(lcShell) << status.message();
}

int TFormMain::LanguageIndex() const
{
    return selected(m_appSettings->cmbDefaultLanguage(), 0);
}

void TFormMain::applyTileColumns(int index)
{
    // Index 0 means one column, e.g. index 2 gives three columns on all four tile lists.
    const int columns = index + 1;
    for (TTileListView* tiles : {lbDatascope(), lbDatabases(), lbAgendas(), lbProfiles()})
        tiles->setColumns(columns);
    // A change in columns changes the number of tile rows, and so the room left for each logo.
    UpdateAllLogos();
}

void TFormMain::cmbPocSlDatascopyChange()
{
    const int index = m_appSettings->cmbPocSlDatascopy()->currentIndex();
    if (index >= 0)
        applyTileColumns(index);
    DoSaveState();
}

void TFormMain::cmbColorSchemeChange()
{
    DoSaveState();
}

void TFormMain::cmbMaxBrowseItemsChange()
{
    const int index = m_appSettings->cmbMaxBrowseItems()->currentIndex();
    if (index >= 0)
        BrowseLimit = TSettingsBlock::BrowseLimitForIndex(index);
    DoSaveState();
}

void TFormMain::cmbDefaultLanguageChange()
{
    const int index = m_appSettings->cmbDefaultLanguage()->currentIndex();
    // With no selection nothing is applied or saved.
    if (index < 0)
        return;
    RefreshTexty(true, index);
    DoSaveState();
}
