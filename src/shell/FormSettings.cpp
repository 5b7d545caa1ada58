#include "shell/TFormMain.h"

#include "help/THelpLayers.h"
#include "protocol/ConnectionTexts.h"
#include "screens/ScreenTexts.h"
#include "screens/TAppSettings.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "shell/ShellLogging.h"
#include "shell/TQtTranslations.h"
#include "storage/KeepAside.h"
#include "storage/TSettingsBlock.h"

#include <QDir>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

using Setting = TAppSettings::Setting;

void TFormMain::applySettings()
{
    const TSettingsLoad load = ReadSettingsFile(SettingsFilePath());
    if (!load.error.isEmpty()) {
        // The defaults replace the file at the next save; a copy keeps what it held (the session, the language).
        qCWarning(lcShell) << "settings not read:" << load.error;
        m_settingsReset = true;
        m_settingsKeptAs = KeepFileAside(SettingsFilePath()).value_or(QString());
    }
    m_session->FirstLaunch = load.FirstLaunch;
    const TSettingsBlock& settings = load.settings;

    // Applying the stored choices runs their change handlers; they must not write a half-applied block.
    QScopedValueRollback restoring(m_restoringSettings, true);
    m_session->SessionHash = settings.Hash;
    m_session->VerzeBirch = settings.VerzeBirch;
    m_session->UzivJazykDB = settings.UzivJazykDB;
    m_context->RefreshTexty(true, settings.DefaultLanguage);
    m_settings->SetValue(Setting::PocSlDatascopy, settings.PocSlDatascopy);
    m_settings->SetValue(Setting::ColorScheme, settings.ColorScheme);
    m_settings->SetValue(Setting::MaxBrowseItems, settings.MaxBrowseItems);
    m_settings->SetValue(Setting::ColumnWidth, settings.ColumnWidth);
    m_settings->SetRegisterHost(settings.RegisterHost);
    m_settings->SetValue(Setting::IdleTimeout, settings.IdleTimeout);
    m_settings->SetValue(Setting::CallDeadline, settings.CallDeadline);
}

void TFormMain::reportSettingsReset()
{
    if (!m_settingsReset)
        return;
    m_settingsReset = false;
    // Once the damaged file is kept, the defaults are written now, so the next start neither tells again nor
    // keeps another copy even when this run does not end by closing the window.
    if (!m_settingsKeptAs.isEmpty()) {
        DoSaveState();
        const QString kept = QDir::toNativeSeparators(m_settingsKeptAs);
        m_context->ShowMessage(Text(ScreenTexts::SettingsReset.toString()).arg(kept), u"MessageSettingsReset"_s);
    } else {
        m_context->ShowMessage(Text(ScreenTexts::SettingsResetNotKept.toString()), u"MessageSettingsReset"_s);
    }
}

TSettingsBlock TFormMain::CurrentSettings() const
{
    const TSettingsBlock defaults;
    // A choice not made yet is stored as its default.
    const auto chosen = [this](Setting setting, int fallback) {
        const int index = m_settings->Value(setting);
        return index >= 0 ? index : fallback;
    };
    TSettingsBlock settings;
    settings.Hash = m_session->SessionHash;
    settings.PocSlDatascopy = chosen(Setting::PocSlDatascopy, defaults.PocSlDatascopy);
    settings.DefaultLanguage = chosen(Setting::DefaultLanguage, defaults.DefaultLanguage);
    settings.ColorScheme = chosen(Setting::ColorScheme, defaults.ColorScheme);
    settings.MaxBrowseItems = chosen(Setting::MaxBrowseItems, defaults.MaxBrowseItems);
    settings.VerzeBirch = m_session->VerzeBirch;
    settings.UzivJazykDB = m_session->UzivJazykDB;
    settings.ColumnWidth = chosen(Setting::ColumnWidth, defaults.ColumnWidth);
    settings.IdleTimeout = chosen(Setting::IdleTimeout, defaults.IdleTimeout);
    settings.CallDeadline = chosen(Setting::CallDeadline, defaults.CallDeadline);
    if (m_settings->RegisterHost() != TAppSettings::DefaultRegisterHost)
        settings.RegisterHost = m_settings->RegisterHost();
    return settings;
}

void TFormMain::DoSaveState()
{
    if (m_restoringSettings)
        return;
    const StorageStatus status = WriteSettingsFile(SettingsFilePath(), CurrentSettings());
    if (!status)
        qCWarning(lcShell) << status.message();
}

// Every choice is kept at once; the tile screens follow the column count themselves.
void TFormMain::settingChanged(int ASetting, int AIndex)
{
    switch (Setting(ASetting)) {
    case Setting::MaxBrowseItems:
        m_session->BrowseLimit = TSettingsBlock::BrowseLimitForIndex(AIndex);
        break;
    // Every later call of the session keeps to the new limits; a call running now keeps the ones it began with.
    case Setting::IdleTimeout:
        m_session->Connection().setTimeout(std::chrono::seconds(AIndex));
        break;
    case Setting::CallDeadline:
        m_session->Connection().setCallDeadline(std::chrono::seconds(AIndex));
        break;
    case Setting::DefaultLanguage:
        // Qt's own texts (standard dialogs and buttons) and the connection messages follow the interface
        // language too.
        m_qtTexts->Use(AIndex);
        ConnectionTexts::SetLanguage(AIndex);
        m_context->RefreshTexty(true, AIndex);
        if (m_help)
            m_help->RefreshTexty(AIndex);
        break;
    default:
        break;
    }
    DoSaveState();
}
