#pragma once

#include "screens/TAppOptions.h"
#include "screens/TMainMenuCommands.h"
#include "screens/TNavigator.h"

#include <QObject>
#include <QString>

class QWidget;
class TAppSettings;
class TDictionaryTALNLang;
class TRequestHost;
class TScreen;
class TSession;

// What a screen is built against: the session, the navigator that opens screens and goes back, the request host
// (loading overlay and errors), the dictionary and the application settings. The window makes one and hands it to
// every screen module; a screen reaches nothing of the window beyond it.
class TScreenContext final : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        TSession* session = nullptr;
        TNavigator* navigator = nullptr;
        TRequestHost* requests = nullptr;
        TDictionaryTALNLang* dictionary = nullptr;
        TAppSettings* settings = nullptr;
        QWidget* window = nullptr; // the parent of message boxes and questions
        TAppOptions options;
    };
    explicit TScreenContext(Parts AParts, QObject* parent = nullptr);

    [[nodiscard]] TSession& Session() const { return *m_parts.session; }
    [[nodiscard]] TNavigator& Navigator() const { return *m_parts.navigator; }
    [[nodiscard]] TRequestHost& Requests() const { return *m_parts.requests; }
    [[nodiscard]] TDictionaryTALNLang& Dictionary() const { return *m_parts.dictionary; }
    [[nodiscard]] TAppSettings& Settings() const { return *m_parts.settings; }
    [[nodiscard]] QWidget& Window() const { return *m_parts.window; }
    [[nodiscard]] const TAppOptions& Options() const { return m_parts.options; }
    [[nodiscard]] const QString& DataFolderPath() const { return m_parts.options.dataFolder; }
    // Main-menu commands owned by screen modules.
    [[nodiscard]] TMainMenuCommands& Commands() { return m_commands; }
    [[nodiscard]] const TMainMenuCommands& Commands() const { return m_commands; }

    // The dictionary text of a key, or the screens' own text of it; empty for an unknown key. Any thread.
    [[nodiscard]] QString Text(const QString& AKey) const;
    // Index of the interface language (0 Czech, 1 Slovak, 2 English, 3 German).
    [[nodiscard]] int LanguageIndex() const;

    // A window-modal plain message box with one OK button, opened asynchronously; the object name lets tests find
    // and close it.
    void ShowMessage(const QString& AText, const QString& AObjectName = QStringLiteral("MessageInfo")) const;
    // Tells the user that a function is not available yet (a box "MessageNotAvailable").
    void ShowNotAvailable() const;

    // Re-texts every screen from the dictionary; with AUseLocalHlasky the built-in texts of the language
    // AcmbDefaultLanguageItemIndex are loaded first, and that language becomes the chosen one.
    void RefreshTexty(bool AUseLocalHlasky, int AcmbDefaultLanguageItemIndex);

    // For the window: announces the newly active screen to whoever follows it.
    void AnnounceActiveScreen(TScreen* AScreen) { Q_EMIT activeScreenChanged(AScreen); }

Q_SIGNALS:
    // After the active page changed and the window's change handler ran.
    void activeScreenChanged(TScreen* AScreen);
    // The interface texts changed (another language, or the server's translations arrived).
    void textsChanged();

private:
    Parts m_parts;
    TMainMenuCommands m_commands;
};
