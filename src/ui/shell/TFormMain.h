#pragma once

#include "protocol/KorvexConnection.h"
#include "shell/runner/RequestHost.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPixmap;
class QStackedWidget;
class QToolButton;
class ResultTable;
class TAppSettingsScreen;
class TDictionaryTALNLang;
class THeaderBar;
class TListBoxTALNMenu;
class TLoadingController;
class TLogoGlyph;
class TSlideDrawer;
class TTarvikProfiles;
class TTarvikResultBrowse;
class TTileListView;
struct TSettingsBlock;

// How the window starts: where its data folder is and whether it fills the screen.
struct TFormMainOptions
{
    QString dataFolder;      // the folder holding profiles, texts, settings and icons
    QString programFilePath; // names the settings file; the running program's path when empty
    bool fullScreen = false;
    // The in-process demo server, when the program runs with --demo (empty host otherwise).
    QString demoHost;
    quint16 demoRestPort = 0;
    quint16 demoTcpPort = 0;
};

// The screens of the window, one page of TabControl each, named as the controls are.
struct TFormPages
{
    QWidget* TabItemProfiles = nullptr;
    QWidget* TabItemProfile = nullptr;
    QWidget* TabItemDatabases = nullptr;
    QWidget* TabItemAgendas = nullptr;
    QWidget* TabItemDatascope = nullptr;
    QWidget* TabItemBrowse = nullptr;
    QWidget* TabItemItemDetail = nullptr;
    QWidget* TabItemBrowseLinked = nullptr;
    QWidget* TabItemLinkedItemDetail = nullptr;
    QWidget* TabItemGraph = nullptr;
    QWidget* TabItemSettings = nullptr;
    QWidget* TabItemTransportBrowse = nullptr;
    QWidget* TabItemEditor = nullptr;
    QWidget* TabItemSort = nullptr;
    QWidget* TabItemSelect = nullptr;
    QWidget* TabItemAbout = nullptr;
    QWidget* TabItemRequest = nullptr;
    QWidget* TabItemAppSettings = nullptr;
};

// One tile screen: its main layout (layProfilesMain...), the tile list (lbProfiles...) and the logo glyph at the
// bottom (glpProfiles...).
struct TTileScreen
{
    QWidget* layout = nullptr;
    TTileListView* list = nullptr;
    TLogoGlyph* glyph = nullptr;
};

// Operations of other workflows that the shell hands work to (profiles, sign-in, system parameters, the
// datascope tree, the browse list, the parameter editor). Each starts as a stand-in installed by the window: a
// command that cannot run yet tells the user so, a question that cannot be asked yet answers "no".
struct TShellHandOvers
{
    std::function<void()> ShowProfiles;        // reload the profiles and show their list
    std::function<bool()> HasCheckedProfile;   // a profile tile is checked (edit mode)
    std::function<void()> EditProfiles;        // enter the profiles' edit mode
    std::function<void()> ProfileEdit, ProfileDelete, ProfileUp, ProfileDown;
    std::function<void()> Login;               // sign in with the Login* fields of the window
    std::function<void()> Logout;              // ask, then sign out
    std::function<void()> ShowSystemSettings;  // load and show the system parameters
    std::function<void()> GetAbout;            // fetch the about picture
    std::function<void()> EditorCancel;        // the editor's cancel answer to the server
    std::function<bool()> DatascopeLevelUp;    // one level up when a datascope tree is open; false when none is
    std::function<void()> DropDatascopeTree;   // forget the open datascope tree root
    std::function<bool()> LeaveMultiSelect;    // leave the browse list's multi-select mode; false when not in it
    std::function<void()> ClearDetailSelection; // uncheck and deselect the browse row of the record detail
    // Open a browse: its id (a BrowseName, or empty), its title and a filter id (or empty).
    std::function<void(const QString& ABrowseID, const QString& ABrowseName, const QString& AIDFilter)> GetBrowse;
    std::function<void()> GetDatascopes;       // load and show the datascopes of the open database
};

// The main window: header bar, the screens as pages of one page control, the main-menu drawer, the loading
// overlay; it owns the session state of the signed-in profile, the screen history and the application settings.
class TFormMain final : public QWidget, public TRequestHost
{
    Q_OBJECT

public:
    explicit TFormMain(const TFormMainOptions& options, QWidget* parent = nullptr);
    ~TFormMain() override;

    // True when the arguments ask for full screen: -f or /f in any letter case.
    [[nodiscard]] static bool WantsFullScreen(const QStringList& arguments);

    // ---- Session state (all texts empty at start) --------------------------------------------------------
    QString LoginDomain, LoginName, LoginPassword, LoginDatabase, LoginHost, LoginPort;
    TTALNLoginProtocol LoginProtocol = TTALNLoginProtocol::tlpUnknown;
    QString LoginHTTP;
    int LoginLanding = 0;
    QString LoginProfile;
    // Names shown in the header: agenda, datascope level and browse on screen.
    QString LoginAgenda, LoginDatascope, LoginBrowse;
    // Screen history; the last entry is the top.
    QList<QWidget*> Stack;
    std::shared_ptr<TTarvikProfiles> Profiles;
    bool FirstLaunch = true;
    QString UzivJazykDB = QStringLiteral("ne");
    QString VerzeBirch;
    // Action list of the browse on screen, and the one the running action was taken from.
    std::shared_ptr<ResultTable> MenuAction, BackupMenuAction;
    std::shared_ptr<TTarvikResultBrowse> BrowseResult, LinkedBrowseResult;
    QString DeviceToken, DeviceID;
    QString CurrentDatabaseName;
    int CurrentAgendaType = 0;
    QString GraphID, FilterID, strProOrder;
    // The session hash issued by "Login"; saved with the settings.
    QString SessionHash;
    // Records asked of the server for a browse: the number of the chosen "MaxBrowseItems" entry, 100 at start.
    int BrowseLimit = 100;

    // ---- Controls -------------------------------------------------------------------------------------------
    [[nodiscard]] const TFormPages& Pages() const { return m_pages; }
    [[nodiscard]] QStackedWidget* TabControl() const { return m_tabControl; }
    [[nodiscard]] QWidget* ActivePage() const;
    // Makes a page the active screen; TabControlChange runs when the page changes (not when it is already active).
    void SetActivePage(QWidget* page);
    [[nodiscard]] THeaderBar* Header() const { return m_header; }
    [[nodiscard]] QToolButton* ButtonBack() const;
    [[nodiscard]] QToolButton* ButtonMenu() const;
    [[nodiscard]] QLabel* lblProfile() const;
    [[nodiscard]] TSlideDrawer* TarvikMenu() const { return m_tarvikMenu; }
    [[nodiscard]] TSlideDrawer* BrowseMenu() const { return m_browseMenu; }
    [[nodiscard]] TSlideDrawer* ItemDetailMenu() const { return m_itemDetailMenu; }
    [[nodiscard]] TListBoxTALNMenu* lbMenuItems() const { return m_lbMenuItems; }
    [[nodiscard]] TListBoxTALNMenu* lbBrowseMenu() const { return m_lbBrowseMenu; }
    [[nodiscard]] TListBoxTALNMenu* lbDetailMenu() const { return m_lbDetailMenu; }
    [[nodiscard]] const TTileScreen& ProfilesScreen() const { return m_profiles; }
    [[nodiscard]] const TTileScreen& DatabasesScreen() const { return m_databases; }
    [[nodiscard]] const TTileScreen& AgendasScreen() const { return m_agendas; }
    [[nodiscard]] const TTileScreen& DatascopeScreen() const { return m_datascope; }
    [[nodiscard]] TTileListView* lbProfiles() const { return m_profiles.list; }
    [[nodiscard]] TTileListView* lbDatabases() const { return m_databases.list; }
    [[nodiscard]] TTileListView* lbAgendas() const { return m_agendas.list; }
    [[nodiscard]] TTileListView* lbDatascope() const { return m_datascope.list; }
    [[nodiscard]] TAppSettingsScreen* AppSettings() const { return m_appSettings; }

    // ---- Shared services --------------------------------------------------------------------------------------
    [[nodiscard]] TDictionaryTALNLang& Dictionary() const { return *m_dictionary; }
    // The dictionary text of a key (empty for an unknown key).
    [[nodiscard]] QString Text(const QString& key) const;
    [[nodiscard]] KorvexConnection& Connection() const { return *m_connection; }
    [[nodiscard]] const QString& DataFolderPath() const { return m_options.dataFolder; }
    [[nodiscard]] const TFormMainOptions& Options() const { return m_options; }
    [[nodiscard]] QString SettingsFilePath() const;

    // ---- Loading overlay and errors (TRequestHost; every server request runs behind the overlay) ----------
    void ShowLoading(const QString& AText) override;
    void HideLoading() override;
    // A window-modal warning box "MessageError" with one OK button; hides the overlay.
    void ShowError(const QString& AText) override;
    void SetLoadingCaption(const QString& AText) override;
    void SetLoadingDetail(const QString& AText) override;
    void ShowLoadingState() override;
    void HideLoadingState() override;
    [[nodiscard]] QObject* RequestContext() const override;
    [[nodiscard]] TLoadingController& Loading() const { return *m_loading; }
    // A window-modal plain message box with one OK button, opened asynchronously; the object name lets tests
    // find and close it.
    void ShowMessage(const QString& text, const QString& objectName = QStringLiteral("MessageInfo"));

    // ---- Screen flow ------------------------------------------------------------------------------------------
    // After every change of the active page: Back button, header, language row, history, logos.
    void TabControlChange();
    // The Back rule: walks the history with the special rules of the screens.
    void Backtrack();
    // Rebuilds the header text from the profile, datascope and browse names.
    void RefreshHeader();
    // Scrolls the profile editor's first sub-page or the parameter editor back to the top.
    void RestorePosition();
    // Shows or hides the logo glyph below the tiles of one tile screen so that it never covers a tile.
    static void UpdateLogo1(QWidget* layout, TLogoGlyph* glyph, TTileListView* tiles);
    void UpdateAllLogos();
    // The picture of the image list entry with this name (a null pixmap for an unknown name).
    [[nodiscard]] static QPixmap VratBitmapu(const QString& name);

    // ---- Texts and settings -----------------------------------------------------------------------------------
    // Reloads the built-in texts of a language when asked, then re-texts every control and refills the choice
    // lists.
    void RefreshTexty(bool AUseLocalHlasky, int AcmbDefaultLanguageItemIndex);
    // Index of the chosen interface language.
    [[nodiscard]] int LanguageIndex() const;
    // The settings as the choice lists hold them now.
    [[nodiscard]] TSettingsBlock CurrentSettings() const;
    // Writes the settings block file now.
    void DoSaveState();

    // ---- Main menu and action drawers ---------------------------------------------------------------------------
    void TarvikMenuStartShowing();
    void BrowseMenuStartShowing();
    void ItemDetailMenuStartShowing();
    void MenuHideClick();
    void MenuEditProfiles();
    void MenuOnProfileEditClick();
    void MenuOnProfileDeleteClick();
    void MenuOnProfileUpClick();
    void MenuOnProfileDownClick();
    void MenuSystemSettingsClick();
    void MenuSettingsClick();
    void MenuChangeDatabaseClick();
    void MenuLogoutClick();
    void MenuShowHelpClick();
    void MenuOnGuideClick();
    void MenuAboutClick();
    // The address of the online guide.
    [[nodiscard]] static QString GuideUrl();

    // ---- Hand-overs to other workflows ------------------------------------------------------------------------
    [[nodiscard]] TShellHandOvers& HandOvers() { return m_handOvers; }
    // Tells the user that a function is not available yet (a window-modal box "MessageNotAvailable").
    void ShowNotAvailable();

    // ---- Help ---------------------------------------------------------------------------------------------------
    // Whether a page carries help bubbles (the main menu then offers "show help" there).
    [[nodiscard]] bool PageHasHelp(QWidget* page) const;
    // Installed by the help layer at start-up: shows the help of the active screen.
    std::function<void()> OnShowHelp;
    // Installed by the help layer at start-up: tells whether a page carries bubbles.
    std::function<bool(QWidget*)> OnPageHasHelp;

Q_SIGNALS:
    // After TabControlChange has run for a newly active page.
    void activePageChanged(QWidget* page);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeader();
    void buildPages();
    void buildTileScreens();
    void buildMenus();
    void applySettings();
    void applyTileColumns(int index);
    void cmbPocSlDatascopyChange();
    void cmbColorSchemeChange();
    void cmbMaxBrowseItemsChange();
    void cmbDefaultLanguageChange();
    void ButtonBackClick();

    void installHandOverStandIns();
    void installHelp();

    TFormMainOptions m_options;
    std::unique_ptr<TDictionaryTALNLang> m_dictionary;
    std::unique_ptr<KorvexConnection> m_connection;
    std::unique_ptr<TLoadingController> m_loading;
    TFormPages m_pages;
    QStackedWidget* m_tabControl = nullptr;
    QWidget* m_screenArea = nullptr;
    THeaderBar* m_header = nullptr;
    TSlideDrawer* m_tarvikMenu = nullptr;
    TSlideDrawer* m_browseMenu = nullptr;
    TSlideDrawer* m_itemDetailMenu = nullptr;
    TListBoxTALNMenu* m_lbMenuItems = nullptr;
    TListBoxTALNMenu* m_lbBrowseMenu = nullptr;
    TListBoxTALNMenu* m_lbDetailMenu = nullptr;
    TTileScreen m_profiles, m_databases, m_agendas, m_datascope;
    TAppSettingsScreen* m_appSettings = nullptr;
    TShellHandOvers m_handOvers;
    bool m_restoringSettings = false; // start-up applies the saved settings; nothing is written meanwhile
    bool m_saved = false;             // the settings were written at close
};
