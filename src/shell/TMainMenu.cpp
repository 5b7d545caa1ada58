/*
 * Builds the main-menu drawer and routes its entries. The constructor puts a logo strip, which
 * closes the drawer on a tap, above a host for the menu list. It then wires the list handlers:
 * most become runCommand with a command number, while help and the online guide are handled here.
 * Each time the drawer starts to open, the entries are recomputed for the active screen.
 * runCommand always closes the drawer first, refuses session commands when there is no session
 * hash, and otherwise hands the command to the context's commands.
 */
#include "shell/TMainMenu.h"

#include "help/THelpLayers.h"
#include "screens/ScreenTexts.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "widgets/AppImages.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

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
        // The logo is inset by 10 pixels at the sides and 8 at top and bottom; for example, a 300
        // by 50 strip draws it into 280 by 34.
        painter.fillRect(rect(), QColor::fromRgba(0xFF0083B3));
        painter.drawPixmap(rect().adjusted(10, 8, -10, -8),
                           AppImages::MenuLogo(rect().adjusted(10, 8, -10, -8).size()));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release outside the strip, after a press dragged off it, is not a tap.
        if (rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

TMainMenu::TMainMenu(QWidget* AArea, TScreenContext& AContext, std::function<void()> AShowHelp)
    : QObject(AArea), m_context(AContext), m_showHelp(std::move(AShowHelp))
{
    m_drawer = new TSlideDrawer(u"TarvikMenu"_s, AArea);
    // The content has no parent of its own; it is placed into the drawer by setContent.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TMenuLogoStrip([this] { MenuHideClick(); }, content));
    auto* listHost = new QWidget(content);
    column->addWidget(listHost, 1);
    m_drawer->setContent(content);
    // The list asks the context for texts whenever it needs them, so it uses the dictionary as it
    // stands at each call.
    m_list = new TListBoxTALNMenu(u"lbMenuItems"_s, listHost, [this](const QString& key) { return m_context.Text(key); });

    TListBoxTALNMenu::Handlers& h = m_list->handlers();
    // Builds one handler per command; the handler ignores the clicked item and passes the command
    // to runCommand as a number.
    const auto command = [this](TMainMenuCommand c) { return [this, c](QListWidgetItem*) { runCommand(int(c)); }; };
    h.OnEditProfiles = command(TMainMenuCommand::EditProfiles);
    h.OnProfileEditClick = command(TMainMenuCommand::ProfileEdit);
    h.OnProfileDeleteClick = command(TMainMenuCommand::ProfileDelete);
    h.OnProfileUpClick = command(TMainMenuCommand::ProfileUp);
    h.OnProfileDownClick = command(TMainMenuCommand::ProfileDown);
    h.OnMetadataClick = command(TMainMenuCommand::SystemSettings);
    h.OnSettingsClick = command(TMainMenuCommand::AppSettings);
    h.OnChangeDatabaseClick = command(TMainMenuCommand::ChangeDatabase);
    h.OnLogOutClick = command(TMainMenuCommand::Logout);
    h.OnAboutClick = command(TMainMenuCommand::About);
    // Help is started before the drawer closes.
    h.OnShowHelp = [this](QListWidgetItem*) {
        m_showHelp();
        MenuHideClick();
    };
    h.OnGuideClick = [this](QListWidgetItem*) { MenuOnGuideClick(); };
    connect(m_drawer, &TSlideDrawer::startShowing, this, &TMainMenu::TarvikMenuStartShowing);
}

void TMainMenu::TarvikMenuStartShowing()
{
    // Every screen gets the default and about entries. Context help is added only when the active
    // screen has help bubbles, and the screen may add entries of its own. With no active screen,
    // only the two base entries remain.
    TTALNMenuItemSet items{TTALNMenuItems::miDefault, TTALNMenuItems::miAbout};
    if (TScreen* const screen = m_context.Navigator().ActiveScreen()) {
        if (THelpLayers::HasBubbles(*screen))
            items.insert(TTALNMenuItems::miContextHelp);
        screen->AddMenuItems(items);
    }
    m_list->setMenuItems(items);
    m_list->BuildMenu(nullptr);
}

void TMainMenu::MenuHideClick()
{
    m_drawer->HideMaster();
}

bool TMainMenu::NeedsSession(TMainMenuCommand ACommand)
{
    // Only these three commands depend on a server session; every other command runs without one.
    switch (ACommand) {
    case TMainMenuCommand::SystemSettings:
    case TMainMenuCommand::ChangeDatabase:
    case TMainMenuCommand::Logout:
        return true;
    default:
        return false;
    }
}

void TMainMenu::runCommand(int ACommand)
{
    MenuHideClick();
    const auto command = TMainMenuCommand(ACommand);
    // The settings and about screens offer the session's commands also when nobody is signed in; without a
    // session they would open screens that cannot work, so they answer as the sign-out does.
    if (NeedsSession(command) && m_context.Session().SessionHash.isEmpty()) {
        m_context.ShowMessage(m_context.Text(u"xLensLogoutUnavailable"_s), u"MessageLogoutUnavailable"_s);
        return;
    }
    // Run returning false means no module handled the command, and the user is told it is not
    // available.
    if (!m_context.Commands().Run(command))
        m_context.ShowNotAvailable();
}

QString TMainMenu::GuideUrl()
{
    return u"https://docs.tarvik.example/birch/doc/cs/Tarvik_Lens"_s;
}

void TMainMenu::MenuOnGuideClick()
{
    MenuHideClick();
    // The drawer is already closed; if the system cannot open the address, a message shows it so
    // the user can open it by hand.
    if (!QDesktopServices::openUrl(QUrl(GuideUrl())))
        m_context.ShowMessage(m_context.Text(ScreenTexts::GuideOpenFailed.toString()).arg(GuideUrl()),
                              u"MessageGuideFailed"_s);
}
