/*
 * Builds and tears down the main window. The dictionary comes first, then the session, settings
 * and Qt translations, the header over the screen area, the page control, the loading controller
 * and the screen context. Each module then installs its screens through that context. After that
 * the page-change handler is wired, the settings are applied, help is installed and every screen
 * is started. closeEvent and the destructor share m_saved, so the state is written only once.
 * textsChanged pushes dictionary texts into the loading overlay and the menu button.
 */
#include "shell/TFormMain.h"

#include "help/THelpLayers.h"
#include "protocol/ConnectionTexts.h"
#include "runner/LoadingController.h"
#include "screens/HandOnFolder.h"
#include "screens/ScreenTexts.h"
#include "screens/TAppSettings.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "shell/HeaderBar.h"
#include "shell/TMainMenu.h"
#include "shell/TQtTranslations.h"
#include "shell/ShellLogging.h"
#include "storage/DataFolder.h"
#include "storage/DictionaryLanguage.h"
#include "storage/TDictionaryTALNLang.h"
#include "widgets/ElidedLabel.h"
#include "widgets/SlideDrawer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFormMain::TFormMain(const TAppOptions& AOptions, const std::vector<TScreenModule>& AModules, QWidget* parent)
    : QWidget(parent), m_options(AOptions)
{
    setObjectName(u"FormMain"_s);
    setWindowTitle(u"TARVIK Lens"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"TFormMain { background: #F4F6F7; }"_s);
    // With no program path given, the running executable's path is used; SettingsFilePath derives
    // the settings file name from it.
    if (m_options.programFilePath.isEmpty())
        m_options.programFilePath = QCoreApplication::applicationFilePath();

    // The dictionary comes first: every control below takes its texts from it.
    m_dictionary = std::make_unique<TDictionaryTALNLang>();
    UseDictionaryForCoreTexts(m_dictionary.get());
    m_session = std::make_unique<TSession>(m_options.dataFolder);
    m_settings = new TAppSettings(this);
    m_qtTexts = new TQtTranslations(this);

    buildHeader();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    m_screenArea = new QWidget(this);
    m_screenArea->setObjectName(u"ScreenArea"_s);
    column->addWidget(m_screenArea, 1);
    m_header->raise(); // its shadow falls on the screens

    if (m_options.fullScreen)
        setWindowState(windowState() | Qt::WindowFullScreen);
    else
        resize(480, 720);
    // The notification button, the profile line and the session's device identifiers all start
    // empty for this run; RefreshHeader fills the profile line later.
    m_header->btnNotification()->hide();
    m_header->lblProfile()->clear();
    m_session->DeviceToken.clear();
    m_session->DeviceID.clear();

    buildPages();
    m_loading = std::make_unique<TLoadingController>(this);
    // The context bundles the session, this window, the loading controller, dictionary, settings
    // and options; the menu and every module take it by reference, so it must exist before them.
    m_context = new TScreenContext({m_session.get(), this, m_loading.get(), m_dictionary.get(), m_settings, this,
                                    m_options},
                                   this);
    connect(m_context, &TScreenContext::textsChanged, this, &TFormMain::textsChanged);
    connect(m_settings, &TAppSettings::changed, this,
            [this](TAppSettings::Setting setting, int index) { settingChanged(int(setting), index); });
    // m_help is checked because help is installed only later in this constructor.
    m_mainMenu = new TMainMenu(m_screenArea, *m_context, [this] {
        if (m_help)
            m_help->MenuShowHelpClick();
    });
    // Modules run in the given order, and each AddScreen appends a page, so the first screen
    // installed becomes the first page.
    for (const TScreenModule install : AModules)
        install(*m_context);
    // This is connected after installation, so adding the first page does not run
    // TabControlChange.
    connect(m_tabControl, &QStackedWidget::currentChanged, this, [this] { TabControlChange(); });
    m_header->ButtonMenu()->raise();
    // The history is seeded by hand with the page shown now, because that page became current
    // before the handler was connected.
    m_stack.push_back(ActivePage());

    const StorageStatus folder = DataFolder(m_options.dataFolder).ensureExists();
    if (!folder)
        qCWarning(lcShell) << folder.message(); // files in it report their own failures later
    HandOnFolder::Remove(m_options.dataFolder); // left over by a run that did not end cleanly
    applySettings();
    installHelp(); // bubbles hidden and wired; on a first launch the help question

    // If the first screen is already current, SetActivePage does nothing and no change handler
    // runs, which is why Back is hidden explicitly next.
    if (!m_screens.isEmpty())
        SetActivePage(m_screens.first());
    m_header->ButtonBack()->hide();
    // Screens start only after the settings are applied and help is installed.
    for (TScreen* screen : m_screens)
        screen->Start();
    reportSettingsReset();
}

TFormMain::~TFormMain()
{
    // A normal close has already saved in closeEvent; otherwise the state is written here.
    if (!m_saved)
        DoSaveState();
    // Core texts are detached before m_dictionary is destroyed, which happens after this body
    // runs.
    UseDictionaryForCoreTexts(nullptr);
    // Without the window, the connection messages speak English again, as the command-line tool does.
    ConnectionTexts::SetLanguage(DictionaryLanguage::English);
    // Documents and pictures written only to hand them on are not kept beyond the run.
    HandOnFolder::Remove(m_options.dataFolder);
}

TRequestHost& TFormMain::Requests() const
{
    // The loading controller serves as the request host.
    return *m_loading;
}

QString TFormMain::Text(const QString& AKey) const
{
    return m_context->Text(AKey);
}

QString TFormMain::SettingsFilePath() const
{
    return DataFolder(m_options.dataFolder).settingsFile(m_options.programFilePath);
}

void TFormMain::buildHeader()
{
    m_header = new THeaderBar(this);
    connect(m_header, &THeaderBar::backClicked, this, &TFormMain::Backtrack);
    // The menu button opens the main-menu drawer.
    connect(m_header, &THeaderBar::menuClicked, this, [this] { TarvikMenu()->ShowMaster(); });
}

void TFormMain::buildPages()
{
    m_tabControl = new QStackedWidget(m_screenArea);
    m_tabControl->setObjectName(u"TabControl"_s);
    auto* fill = new QVBoxLayout(m_screenArea);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_tabControl);
}

void TFormMain::installHelp()
{
    // Help layers from every screen are collected, each paired with its screen; the definitions
    // are moved out of what HelpLayers returned.
    std::vector<THelpLayerPlacement> layers;
    for (TScreen* screen : m_screens) {
        for (THelpLayerDef& layer : screen->HelpLayers())
            layers.push_back({screen, std::move(layer)});
    }
    // Help takes the language index that is current at install time.
    m_help = new THelpLayers(*m_tabControl, m_context->LanguageIndex(), layers);
    if (m_session->FirstLaunch)
        m_help->AskFirstStartHelp(Text(u"xLensFirstStartHelp"_s));
}

TSlideDrawer* TFormMain::TarvikMenu() const
{
    return m_mainMenu->Drawer();
}

TListBoxTALNMenu* TFormMain::lbMenuItems() const
{
    return m_mainMenu->List();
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

void TFormMain::closeEvent(QCloseEvent* event)
{
    // m_saved stops the destructor from writing the same state again.
    DoSaveState();
    m_saved = true;
    event->accept();
}

void TFormMain::textsChanged()
{
    // Runs on the context's textsChanged and refreshes the texts that the window itself owns.
    m_loading->SetLoadingCaption(Text(u"xLensLabelLoading"_s));
    m_loading->SetErrorButtonText(Text(u"xLensButtonErrorOk"_s));
    m_loading->SetCancelTexts(Text(ScreenTexts::CancelCall.toString()), Text(ScreenTexts::CallCancelled.toString()));
    m_header->ButtonMenu()->setToolTip(Text(ScreenTexts::MenuHint.toString()));
}
