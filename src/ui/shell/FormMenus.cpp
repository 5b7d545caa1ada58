/*
 * Builds the three slide-out drawers of the main window and carries out the main-menu commands.
 * The main drawer has a logo strip above a TListBoxTALNMenu, and each of its handlers ignores the
 * clicked item and calls one Menu method. Each of those methods closes the drawer (help does so
 * after acting) and then passes the work to m_handOvers or changes the active page. Just before a
 * drawer shows, its StartShowing method rebuilds the list. The main menu's items depend on the
 * active page and PageHasHelp; the browse and detail menus are built from MenuAction.
 */
#include "shell/TFormMain.h"

#include "shell/ShellImages.h"
#include "shell/SlideDrawer.h"
#include "shell/TListBoxTALNMenu.h"

#include <QDesktopServices>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The top strip of the main-menu drawer: the product logo on the brand colour; a tap closes the drawer.
class TMenuLogoStrip final : public QWidget
{
public:
    TMenuLogoStrip(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(u"MenuLogo"_s);
        setFixedHeight(50);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(0xFF0083B3));
        // The logo is drawn inset 10 px at the sides and 8 px top and bottom, and the pixmap is
        // requested at that size; e.g. a 280×50 strip asks for 260×34.
        painter.drawPixmap(rect().adjusted(10, 8, -10, -8),
                           ShellImages::MenuLogo(rect().adjusted(10, 8, -10, -8).size()));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Counts only if released inside the strip, so a press dragged off it does nothing.
        if (rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

void TFormMain::buildMenus()
{
    // The menus get their captions through Text, so they come from the dictionary's current
    // language.
    const auto texts = [this](const QString& key) { return Text(key); };

    m_tarvikMenu = new TSlideDrawer(u"TarvikMenu"_s, m_screenArea);
    auto* mainContent = new QWidget;
    auto* column = new QVBoxLayout(mainContent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TMenuLogoStrip([this] { MenuHideClick(); }, mainContent));
    auto* listHost = new QWidget(mainContent);
    // The list host takes all the height left below the 50 px logo strip.
    column->addWidget(listHost, 1);
    m_tarvikMenu->setContent(mainContent);
    m_lbMenuItems = new TListBoxTALNMenu(u"lbMenuItems"_s, listHost, texts);

    TListBoxTALNMenu::Handlers& h = m_lbMenuItems->handlers();
    h.OnEditProfiles = [this](QListWidgetItem*) { MenuEditProfiles(); };
    h.OnProfileEditClick = [this](QListWidgetItem*) { MenuOnProfileEditClick(); };
    h.OnProfileDeleteClick = [this](QListWidgetItem*) { MenuOnProfileDeleteClick(); };
    h.OnProfileUpClick = [this](QListWidgetItem*) { MenuOnProfileUpClick(); };
    h.OnProfileDownClick = [this](QListWidgetItem*) { MenuOnProfileDownClick(); };
    // The metadata item opens the system settings.
    h.OnMetadataClick = [this](QListWidgetItem*) { MenuSystemSettingsClick(); };
    h.OnSettingsClick = [this](QListWidgetItem*) { MenuSettingsClick(); };
    h.OnChangeDatabaseClick = [this](QListWidgetItem*) { MenuChangeDatabaseClick(); };
    h.OnLogOutClick = [this](QListWidgetItem*) { MenuLogoutClick(); };
    h.OnShowHelp = [this](QListWidgetItem*) { MenuShowHelpClick(); };
    h.OnGuideClick = [this](QListWidgetItem*) { MenuOnGuideClick(); };
    h.OnAboutClick = [this](QListWidgetItem*) { MenuAboutClick(); };
    // The item set is rebuilt each time the drawer starts to show, so it matches the page that is
    // active at that moment.
    connect(m_tarvikMenu, &TSlideDrawer::startShowing, this, &TFormMain::TarvikMenuStartShowing);

    // The action drawers of the browse and the record detail; their screens open them and set the action click.
    m_browseMenu = new TSlideDrawer(u"BrowseMenu"_s, m_screenArea);
    auto* browseHost = new QWidget;
    m_browseMenu->setContent(browseHost);
    m_lbBrowseMenu = new TListBoxTALNMenu(u"lbBrowseMenu"_s, browseHost, texts);
    connect(m_browseMenu, &TSlideDrawer::startShowing, this, &TFormMain::BrowseMenuStartShowing);

    m_itemDetailMenu = new TSlideDrawer(u"ItemDetailMenu"_s, m_screenArea);
    auto* detailHost = new QWidget;
    m_itemDetailMenu->setContent(detailHost);
    m_lbDetailMenu = new TListBoxTALNMenu(u"lbDetailMenu"_s, detailHost, texts);
    connect(m_itemDetailMenu, &TSlideDrawer::startShowing, this, &TFormMain::ItemDetailMenuStartShowing);
}

// An installed OnPageHasHelp decides on its own. Otherwise a page has help when any widget under
// it inherits TTALNHelp. A null page never has help.
bool TFormMain::PageHasHelp(QWidget* page) const
{
    if (!page)
        return false;
    if (OnPageHasHelp)
        return OnPageHasHelp(page);
    const QList<QWidget*> controls = page->findChildren<QWidget*>();
    return std::any_of(controls.cbegin(), controls.cend(),
                       [](const QWidget* control) { return control->inherits("TTALNHelp"); });
}

void TFormMain::TarvikMenuStartShowing()
{
    // Default and About are always present. E.g. on the agenda page the menu gets default, about,
    // logout, metadata and change database, plus context help if that page has help.
    TTALNMenuItemSet items{TTALNMenuItems::miDefault, TTALNMenuItems::miAbout};
    QWidget* const page = ActivePage();
    if (PageHasHelp(page))
        items.insert(TTALNMenuItems::miContextHelp);
    const TFormPages& p = m_pages;
    if (page == p.TabItemEditor || page == p.TabItemBrowse || page == p.TabItemItemDetail) {
        // commands of the session only
    } else if (page == p.TabItemProfiles) {
        // A checked profile brings the profile actions; without one, the command to edit profiles.
        items.insert(m_handOvers.HasCheckedProfile() ? TTALNMenuItems::miProfiles : TTALNMenuItems::miEditProfiles);
    } else {
        items.insert(TTALNMenuItems::miLogout);
        if (page != p.TabItemDatabases) {
            items.insert(TTALNMenuItems::miMetaData);
            items.insert(TTALNMenuItems::miChangeDB);
        }
    }
    m_lbMenuItems->setMenuItems(items);
    m_lbMenuItems->BuildMenu(nullptr);
}

void TFormMain::BrowseMenuStartShowing()
{
    // The item set is emptied, and the list is rebuilt from the MenuAction that is current when
    // the drawer opens.
    m_lbBrowseMenu->setMenuItems({});
    m_lbBrowseMenu->BuildMenu(MenuAction.get());
}

void TFormMain::ItemDetailMenuStartShowing()
{
    m_lbDetailMenu->setMenuItems({});
    m_lbDetailMenu->BuildMenu(MenuAction.get());
}

void TFormMain::MenuHideClick()
{
    m_tarvikMenu->HideMaster();
}

void TFormMain::MenuEditProfiles()
{
    MenuHideClick();
    m_handOvers.EditProfiles();
}

void TFormMain::MenuOnProfileEditClick()
{
    MenuHideClick();
    m_handOvers.ProfileEdit();
}

void TFormMain::MenuOnProfileDeleteClick()
{
    MenuHideClick();
    m_handOvers.ProfileDelete();
}

void TFormMain::MenuOnProfileUpClick()
{
    MenuHideClick();
    m_handOvers.ProfileUp();
}

void TFormMain::MenuOnProfileDownClick()
{
    MenuHideClick();
    m_handOvers.ProfileDown();
}

void TFormMain::MenuSystemSettingsClick()
{
    MenuHideClick();
    m_handOvers.ShowSystemSettings();
}

void TFormMain::MenuSettingsClick()
{
    MenuHideClick();
    // RefreshHeader shows LoginBrowse, so the settings title appears in the header. If the
    // settings page is already active, no page change runs TabControlChange, so the header is
    // refreshed here.
    LoginBrowse = Text(u"xLensNastaveniAplikace"_s);
    if (ActivePage() == m_pages.TabItemAppSettings)
        RefreshHeader();
    else
        SetActivePage(m_pages.TabItemAppSettings);
}

void TFormMain::MenuChangeDatabaseClick()
{
    MenuHideClick();
    if (!LoginDatabase.isEmpty())
        return; // the profile is bound to one database
    // The stack restarts at the profile list; activating the database list pushes that page, so
    // Back leads from there to the profiles.
    Stack.clear();
    Stack.push_back(m_pages.TabItemProfiles);
    m_handOvers.DropDatascopeTree();
    SetActivePage(m_pages.TabItemDatabases);
}

void TFormMain::MenuLogoutClick()
{
    MenuHideClick();
    // Logging out needs a session hash and a page other than the profile list; otherwise a message
    // is shown.
    if (ActivePage() != m_pages.TabItemProfiles && !SessionHash.isEmpty())
        m_handOvers.Logout();
    else
        ShowMessage(Text(u"xLensLogoutUnavailable"_s), u"MessageLogoutUnavailable"_s);
}

void TFormMain::MenuShowHelpClick()
{
    // Help runs, if a handler is set, before the drawer closes.
    if (OnShowHelp)
        OnShowHelp();
    MenuHideClick();
}

QString TFormMain::GuideUrl()
{
    return u"https://docs.tarvik.example/birch/doc/cs/Tarvik_Lens"_s;
}

void TFormMain::MenuOnGuideClick()
{
    MenuHideClick();
    // If the system cannot open the address, the message includes it.
    if (!QDesktopServices::openUrl(QUrl(GuideUrl())))
        ShowMessage(Text(u"xLensShellGuideOpenFailed"_s).arg(GuideUrl()), u"MessageGuideFailed"_s);
}

void TFormMain::MenuAboutClick()
{
    MenuHideClick();
    QWidget* const page = ActivePage();
    // About data is fetched only when leaving a page other than the profile list or the app
    // settings; the About page opens in every case.
    if (page != m_pages.TabItemProfiles && page != m_pages.TabItemAppSettings)
        m_handOvers.GetAbout();
    SetActivePage(m_pages.TabItemAbout);
}
