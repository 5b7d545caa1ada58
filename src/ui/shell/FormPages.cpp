/*
 * Creates the main window's stack of pages, the application settings screen and the four tile
 * screens. buildPages makes one empty named page per screen, starts on the profile list, fills the
 * settings page and connects each settings choice to its handler and page changes to
 * TabControlChange. buildTileScreens uses those pages. It gives the profile, database, agenda and
 * datascope pages a layout widget holding a tile list and a hidden logo glyph, and a TLogoFitter
 * that refits the logo whenever that layout is resized or shown. buildPages must therefore run
 * first.
 */
#include "shell/TFormMain.h"

#include "shell/AppSettingsScreen.h"
#include "shell/LogoGlyph.h"
#include "shell/TileListView.h"

#include <QComboBox>
#include <QEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The stack takes ownership; each page's index follows the order of these calls.
QWidget* addPage(QStackedWidget* pages, const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    pages->addWidget(page);
    return page;
}

// Keeps a tile screen's logo fitted whenever its layout changes size. It holds no pointer to the window: the
// layout outlives the start of the window's destruction, and the fitting needs only the screen's widgets.
class TLogoFitter final : public QObject
{
public:
    // Parented to the watched layout widget, the filter is deleted together with it.
    explicit TLogoFitter(const TTileScreen& screen) : QObject(screen.layout), m_screen(screen)
    {
        screen.layout->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_screen.layout && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            TFormMain::UpdateLogo1(m_screen.layout, m_screen.glyph, m_screen.list);
        // Returning false lets the layout handle the event normally; the filter only observes it.
        return false;
    }

private:
    TTileScreen m_screen;
};

} // namespace

void TFormMain::buildPages()
{
    m_tabControl = new QStackedWidget(m_screenArea);
    m_tabControl->setObjectName(u"TabControl"_s);
    auto* fill = new QVBoxLayout(m_screenArea);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_tabControl);

    TFormPages& p = m_pages;
    p.TabItemProfiles = addPage(m_tabControl, u"TabItemProfiles"_s);
    p.TabItemProfile = addPage(m_tabControl, u"TabItemProfile"_s);
    p.TabItemDatabases = addPage(m_tabControl, u"TabItemDatabases"_s);
    p.TabItemAgendas = addPage(m_tabControl, u"TabItemAgendas"_s);
    p.TabItemDatascope = addPage(m_tabControl, u"TabItemDatascope"_s);
    p.TabItemBrowse = addPage(m_tabControl, u"TabItemBrowse"_s);
    p.TabItemItemDetail = addPage(m_tabControl, u"TabItemItemDetail"_s);
    p.TabItemBrowseLinked = addPage(m_tabControl, u"TabItemBrowseLinked"_s);
    p.TabItemLinkedItemDetail = addPage(m_tabControl, u"TabItemLinkedItemDetail"_s);
    p.TabItemGraph = addPage(m_tabControl, u"TabItemGraph"_s);
    p.TabItemSettings = addPage(m_tabControl, u"TabItemSettings"_s);
    p.TabItemTransportBrowse = addPage(m_tabControl, u"TabItemTransportBrowse"_s);
    p.TabItemEditor = addPage(m_tabControl, u"TabItemEditor"_s);
    p.TabItemSort = addPage(m_tabControl, u"TabItemSort"_s);
    p.TabItemSelect = addPage(m_tabControl, u"TabItemSelect"_s);
    p.TabItemAbout = addPage(m_tabControl, u"TabItemAbout"_s);
    p.TabItemRequest = addPage(m_tabControl, u"TabItemRequest"_s);
    p.TabItemAppSettings = addPage(m_tabControl, u"TabItemAppSettings"_s);
    // The start page is set before currentChanged is connected, so no TabControlChange runs for
    // it.
    m_tabControl->setCurrentWidget(p.TabItemProfiles);

    m_appSettings = new TAppSettingsScreen(p.TabItemAppSettings);
    auto* settingsFill = new QVBoxLayout(p.TabItemAppSettings);
    settingsFill->setContentsMargins(0, 0, 0, 0);
    settingsFill->addWidget(m_appSettings);

    // currentIndexChanged also fires for selections made in code, such as those in applySettings.
    // activated, used for the column width, fires only when the user picks an entry.
    connect(m_appSettings->cmbPocSlDatascopy(), &QComboBox::currentIndexChanged, this,
            [this] { cmbPocSlDatascopyChange(); });
    connect(m_appSettings->cmbColorScheme(), &QComboBox::currentIndexChanged, this, [this] { cmbColorSchemeChange(); });
    connect(m_appSettings->cmbMaxBrowseItems(), &QComboBox::currentIndexChanged, this,
            [this] { cmbMaxBrowseItemsChange(); });
    // The column width has no effect until a browse is shown, but the choice is kept at once like the others.
    connect(m_appSettings->cmbColumnWidth(), &QComboBox::activated, this, [this] { DoSaveState(); });
    connect(m_appSettings->cmbDefaultLanguage(), &QComboBox::currentIndexChanged, this,
            [this] { cmbDefaultLanguageChange(); });

    connect(m_tabControl, &QStackedWidget::currentChanged, this, [this] { TabControlChange(); });
}

void TFormMain::buildTileScreens()
{
    // Names come from the suffix, e.g. Profiles gives layProfilesMain and glpProfiles. The tile
    // list fills the layout, and the glyph is not placed in its box layout, so UpdateLogo1 can
    // position it freely.
    const auto build = [this](QWidget* page, const QString& suffix, const QString& listName) {
        TTileScreen screen;
        screen.layout = new QWidget(page);
        screen.layout->setObjectName(u"lay"_s + suffix + u"Main"_s);
        auto* pageFill = new QVBoxLayout(page);
        pageFill->setContentsMargins(0, 0, 0, 0);
        pageFill->addWidget(screen.layout);
        screen.list = new TTileListView(listName, screen.layout);
        auto* fill = new QVBoxLayout(screen.layout);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(screen.list);
        // The glyph lies over the bottom of the layout; UpdateLogo1 places it and shows it only below the tiles.
        screen.glyph = new TLogoGlyph(u"glp"_s + suffix, screen.layout);
        screen.glyph->hide();
        screen.layout->raise();
        // The fitter belongs to the layout widget, so nothing needs to keep this pointer.
        new TLogoFitter(screen);
        return screen;
    };
    m_profiles = build(m_pages.TabItemProfiles, u"Profiles"_s, u"lbProfiles"_s);
    m_databases = build(m_pages.TabItemDatabases, u"Databases"_s, u"lbDatabases"_s);
    m_agendas = build(m_pages.TabItemAgendas, u"Agendas"_s, u"lbAgendas"_s);
    m_datascope = build(m_pages.TabItemDatascope, u"Datascope"_s, u"lbDatascope"_s);
}
