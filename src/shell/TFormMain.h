#pragma once

#include "screens/TAppOptions.h"
#include "screens/TNavigator.h"
#include "screens/TScreenModule.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;
class TAppSettings;
class TDictionaryTALNLang;
class THeaderBar;
class THelpLayers;
class TListBoxTALNMenu;
class TLoadingController;
class TMainMenu;
class TQtTranslations;
class TRequestHost;
class TScreenContext;
class TSession;
class TSlideDrawer;
struct TSettingsBlock;

// The main window: a frame around the screens. It holds the header bar, the page control with one page per screen,
// the main-menu drawer, the help and the loading overlay; it owns the session, the settings and the screen history,
// and walks that history on Back. What a screen shows and does belongs to the module that installed it.
class TFormMain final : public QWidget, public TNavigator
{
    Q_OBJECT

public:
    // Installs the screens of AModules, in that order; the first screen installed is the start screen.
    TFormMain(const TAppOptions& AOptions, const std::vector<TScreenModule>& AModules, QWidget* parent = nullptr);
    ~TFormMain() override;

    [[nodiscard]] TSession& Session() const { return *m_session; }
    [[nodiscard]] TScreenContext& Context() const { return *m_context; }
    [[nodiscard]] TAppSettings& Settings() const { return *m_settings; }
    [[nodiscard]] TDictionaryTALNLang& Dictionary() const { return *m_dictionary; }
    [[nodiscard]] TRequestHost& Requests() const;
    [[nodiscard]] TLoadingController& Loading() const { return *m_loading; }
    [[nodiscard]] THelpLayers* Help() const { return m_help; }
    // The dictionary text of a key (empty for an unknown key).
    [[nodiscard]] QString Text(const QString& AKey) const;
    [[nodiscard]] QString SettingsFilePath() const;

    // ---- Controls of the frame ----------------------------------------------------------------------------
    [[nodiscard]] QStackedWidget* TabControl() const { return m_tabControl; }
    [[nodiscard]] QToolButton* ButtonBack() const;
    [[nodiscard]] QToolButton* ButtonMenu() const;
    [[nodiscard]] QLabel* lblProfile() const;
    [[nodiscard]] TMainMenu& MainMenu() const { return *m_mainMenu; }
    [[nodiscard]] TSlideDrawer* TarvikMenu() const;
    [[nodiscard]] TListBoxTALNMenu* lbMenuItems() const;
    // The page (screen) with this object name, or null.
    [[nodiscard]] QWidget* Page(QStringView AName) const;
    [[nodiscard]] QWidget* ActivePage() const;

    // ---- TNavigator -----------------------------------------------------------------------------------------
    void AddScreen(TScreen* AScreen) override;
    [[nodiscard]] const QList<TScreen*>& Screens() const override { return m_screens; }
    [[nodiscard]] TScreen* ActiveScreen() const override;
    void SetActivePage(QWidget* APage) override;
    [[nodiscard]] QList<QWidget*>& Stack() override { return m_stack; }
    void Backtrack() override;
    void RefreshHeader() override;
    void RestorePosition() override;

    // ---- Settings ---------------------------------------------------------------------------------------------
    // The settings as they stand now.
    [[nodiscard]] TSettingsBlock CurrentSettings() const;
    // Writes the settings block file now.
    void DoSaveState();

Q_SIGNALS:
    // After the change handler has run for a newly active page.
    void activePageChanged(QWidget* page);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader();
    void buildPages();
    void installHelp();
    // Reads and applies the settings file; an unreadable file is kept aside and the reset is told later.
    void applySettings();
    // Tells the user once that the settings were reset, and writes the defaults so the next start is quiet.
    void reportSettingsReset();
    void settingChanged(int ASetting, int AIndex);
    void textsChanged();
    void TabControlChange();

    TAppOptions m_options;
    std::unique_ptr<TDictionaryTALNLang> m_dictionary;
    std::unique_ptr<TSession> m_session;
    TAppSettings* m_settings = nullptr;
    TScreenContext* m_context = nullptr;
    std::unique_ptr<TLoadingController> m_loading;
    THelpLayers* m_help = nullptr;
    QList<TScreen*> m_screens;
    QList<QWidget*> m_stack;
    QStackedWidget* m_tabControl = nullptr;
    QWidget* m_screenArea = nullptr;
    THeaderBar* m_header = nullptr;
    TMainMenu* m_mainMenu = nullptr;
    TQtTranslations* m_qtTexts = nullptr;
    bool m_restoringSettings = false; // start-up applies the saved settings; nothing is written meanwhile
    bool m_saved = false;             // the settings were written at close
    bool m_settingsReset = false;     // the settings file could not be read; the defaults stand in
    QString m_settingsKeptAs;         // where the unreadable settings file was kept (empty: not kept)
};
