/*
 * Builds and runs the main window. The constructor works in a fixed order: the text dictionary,
 * then the header, the page stack, the tile screens, the menus and the loading overlay, then the
 * data folder, the saved settings and the connection's certificate policy, and last the sign-in
 * and profile workflows, with the profiles list as the first screen. Most other methods forward to
 * the header bar or the loading controller, so other code reaches them through the window. Texts
 * come from the dictionary with a built-in fallback. The settings are written at close, or in the
 * destructor when no close wrote them.
 */
#include "shell/TFormMain.h"

#include "shell/ShellImages.h"
#include "signin/TLogin.h"
#include "signin/TProfilesScreen.h"

#include "protocol/TrustOnFirstUsePolicy.h"
#include "shell/ElidedLabel.h"
#include "shell/HeaderBar.h"
#include "shell/help/THelpLayers.h"
#include "shell/runner/LoadingController.h"
#include "shell/ShellTexts.h"
#include "shell/SlideDrawer.h"
#include "storage/DataFolder.h"
#include "storage/TDictionaryTALNLang.h"
#include "storage/TrustedCertificates.h"
#include "storage/TSettingsBlock.h"
#include "UiLogging.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFormMain::TFormMain(const TFormMainOptions& options, QWidget* parent)
    : QWidget(parent), m_options(options), m_connection(std::make_unique<KorvexConnection>())
{
    setObjectName(u"FormMain"_s);
    setWindowTitle(u"TARVIK Lens"_s);
    // A plain QWidget subclass paints the background its style sheet sets only with
    // WA_StyledBackground, so the grey fill needs both this line and the next.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"TFormMain { background: #F4F6F7; }"_s);
    // An empty path falls back to the running executable's path, which SettingsFilePath uses to
    // name the settings file.
    if (m_options.programFilePath.isEmpty())
        m_options.programFilePath = QCoreApplication::applicationFilePath();
    installHandOverStandIns();

    // The dictionary comes first: every control below takes its texts from it.
    m_dictionary = std::make_unique<TDictionaryTALNLang>();
    // Registers the dictionary for core texts. The destructor unregisters it with nullptr before
    // the unique_ptr frees it.
    UseDictionaryForCoreTexts(m_dictionary.get());

    buildHeader();
    // The window is one column: the header on top, then the screen area, which gets stretch 1 and
    // so takes all spare height.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    m_screenArea = new QWidget(this);
    m_screenArea->setObjectName(u"ScreenArea"_s);
    column->addWidget(m_screenArea, 1);
    m_header->raise(); // its shadow falls on the screens

    // Adds the full-screen flag to the current state bits. Otherwise the window opens at 480 by
    // 720 pixels.
    if (m_options.fullScreen)
        setWindowState(windowState() | Qt::WindowFullScreen);
    else
        resize(480, 720);
    m_header->btnNotification()->hide();
    m_header->lblProfile()->clear();
    DeviceToken.clear();
    DeviceID.clear();

    buildPages();
    buildTileScreens();
    buildMenus();
    m_header->ButtonMenu()->raise();
    m_loading = std::make_unique<TLoadingController>(this);

    // ActivePage dereferences m_tabControl, so it must be set by this point. The history starts
    // with whatever page is current after the build steps.
    Stack.push_back(ActivePage());

    // A folder that cannot be created is only logged, and start-up goes on.
    const StorageStatus folder = DataFolder(m_options.dataFolder).ensureExists();
    if (!folder)
        qCWarning(lcShell) << folder.message(); // files in it report their own failures later
    // Runs after the folder step because the settings file lives in the data folder (see
    // SettingsFilePath).
    applySettings();
    // A server whose certificate does not validate is trusted as first seen; a later change of that certificate
    // is refused, so nobody in between can take the password.
    m_connection->setCertificatePolicy(std::make_shared<TrustOnFirstUsePolicy>(
        std::make_shared<TrustedCertificates>(TrustedCertificates::FileIn(m_options.dataFolder))));

    TLogin::Install(*this); // database and agenda taps, sign-out
    installHelp(); // bubbles hidden and wired; on a first launch the help question

    // The window always starts on the profiles list, whatever page the build left current. Back is
    // hidden because this is the first screen.
    if (ActivePage() != m_pages.TabItemProfiles)
        SetActivePage(m_pages.TabItemProfiles);
    m_header->ButtonBack()->hide();
    TProfilesScreen::Install(*this); // loads, shows and rewrites the profiles
}

TFormMain::~TFormMain()
{
    // closeEvent sets m_saved, so the settings are written here only when the window is destroyed
    // without a close, and the destructor never writes them a second time.
    if (!m_saved)
        DoSaveState();
    UseDictionaryForCoreTexts(nullptr);
}

QPixmap TFormMain::VratBitmapu(const QString& name)
{
    return ShellImages::NamedImage(name);
}

// Index 0 is skipped as the program name. For example, {"app", "/F"} returns true, while {"-f"}
// alone returns false because its only entry is index 0.
bool TFormMain::WantsFullScreen(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.compare(u"-f"_s, Qt::CaseInsensitive) == 0 || argument.compare(u"/f"_s, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TFormMain::installHelp()
{
    THelpLayers::Install(*this);
}

void TFormMain::buildHeader()
{
    m_header = new THeaderBar(this);
    m_header->ButtonMenu()->setToolTip(Text(ShellTexts::MenuHint.toString()));
    connect(m_header, &THeaderBar::backClicked, this, &TFormMain::ButtonBackClick);
    // The lambda reads m_tarvikMenu when clicked, not when connected, so the header can be wired
    // while that pointer is still null.
    connect(m_header, &THeaderBar::menuClicked, this, [this] { m_tarvikMenu->ShowMaster(); });
}

QToolButton* TFormMain::ButtonBack() const
{
    return m_header->ButtonBack();
}

QToolButton* TFormMain::ButtonMenu() const
{
    return m_header->ButtonMenu();
}

QLabel* TFormMain::lblProfile() const
{
    return m_header->lblProfile();
}

QWidget* TFormMain::ActivePage() const
{
    return m_tabControl->currentWidget();
}

void TFormMain::SetActivePage(QWidget* page)
{
    // A null page or the page already shown is ignored; only a real change reaches the page
    // control.
    if (!page || page == ActivePage())
        return;
    m_tabControl->setCurrentWidget(page);
}

QString TFormMain::Text(const QString& key) const
{
    // A key the dictionary lacks falls back to the built-in text for the dictionary's language
    // letter. The result is empty only when neither source has the key.
    QString text = m_dictionary->GetMessage(key);
    if (text.isEmpty())
        text = ShellTexts::ForLanguage(key, m_dictionary->LanguageLetter());
    return text;
}

QString TFormMain::SettingsFilePath() const
{
    return DataFolder(m_options.dataFolder).settingsFile(m_options.programFilePath);
}

void TFormMain::ShowMessage(const QString& text, const QString& objectName)
{
    // Opened with open() rather than exec(), so the call returns at once. The box is parented to
    // the window, is window-modal, and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(objectName);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TFormMain::ShowNotAvailable()
{
    ShowMessage(Text(ShellTexts::NotAvailable.toString()), u"MessageNotAvailable"_s);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // Saves on every close and sets m_saved so the destructor does not save again.
    DoSaveState();
    m_saved = true;
    event->accept();
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first. The logos are then re-placed, because whether a logo
    // fits below the tiles depends on the new height.
    QWidget::resizeEvent(event);
    UpdateAllLogos();
}

// ---- TRequestHost: forwarded to the loading overlay -----------------------------------------------------------

void TFormMain::ShowLoading(const QString& AText)
{
    // This and the overlay methods below only forward to the loading controller. That controller
    // exists only once the constructor has created it, so none of these may run before that point.
    m_loading->ShowLoading(AText);
}

void TFormMain::HideLoading()
{
    m_loading->HideLoading();
}

void TFormMain::ShowError(const QString& AText)
{
    m_loading->ShowError(AText);
}

void TFormMain::SetLoadingCaption(const QString& AText)
{
    m_loading->SetLoadingCaption(AText);
}

void TFormMain::SetLoadingDetail(const QString& AText)
{
    m_loading->SetLoadingDetail(AText);
}

void TFormMain::ShowLoadingState()
{
    m_loading->ShowLoadingState();
}

void TFormMain::HideLoadingState()
{
    m_loading->HideLoadingState();
}

QObject* TFormMain::RequestContext() const
{
    return m_loading->RequestContext();
}
