#pragma once

#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "shell/TFormMain.h"

#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

class QComboBox;
class TListBoxTALNMenu;
class TTileListView;
class TTileModel;

// The real main window on a data folder of its own, started and restarted as a user would.
class ShellFixture final
{
public:
    ShellFixture();
    ~ShellFixture();

    // Creates and shows the window; answers the first-start help question (with No unless told) when it is asked.
    TFormMain& start(QMessageBox::StandardButton helpAnswer = QMessageBox::No);
    // Closes the window as the user does (the settings are written) and destroys it.
    void stop();
    TFormMain& restart()
    {
        stop();
        return start();
    }

    [[nodiscard]] TFormMain& form() const { return *m_form; }
    // How the next start() starts the program (the data folder is the fixture's own); set the demo server here.
    [[nodiscard]] TAppOptions& options() { return m_options; }
    [[nodiscard]] const QTemporaryDir& dataDir() const { return m_dir; }
    [[nodiscard]] QString settingsFile() const;
    // Writes a settings file as an earlier run would have left it: 7-bit length prefix, UTF-8 JSON.
    void writeSettings(const QByteArray& json) const;
    // How often the first-start question was asked since this fixture was made.
    [[nodiscard]] int helpQuestions() const { return m_helpQuestions; }

    // Opens the main menu by its button and returns its entries, headers included.
    QStringList openMainMenu();
    // Taps the main-menu command with this text (the menu must be open).
    void tapMenuCommand(const QString& text);
    [[nodiscard]] QComboBox* choice(const QString& name) const;
    // A tile list of the window (lbProfiles, lbDatabases...) and its tiles.
    [[nodiscard]] TTileListView* tiles(const QString& name) const;
    [[nodiscard]] TTileModel& tileModel(const QString& name) const;
    // The message box with this object name that is open now, or null.
    [[nodiscard]] QMessageBox* openBox(const QString& name) const;
    // Closes every message box that is open.
    void closeBoxes();

private:
    QTemporaryDir m_dir;
    TAppOptions m_options;
    std::unique_ptr<TFormMain> m_form;
    int m_helpQuestions = 0;
};
