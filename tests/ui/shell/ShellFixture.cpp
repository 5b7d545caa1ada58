/*
 * Test fixture that runs the real main window against a temporary data folder of its own. start()
 * builds and shows the window, turns off the menu animation and answers the first-start help
 * question when it appears, counting how often it was asked; stop() closes any open message box,
 * then the window, and destroys it. The remaining helpers find widgets by object name (combo
 * boxes, message boxes, tile lists) or drive the main menu with mouse clicks, and each needs a
 * window created by start(). writeSettings lays down a settings file in the window's data folder
 * before a start.
 */
#include "ShellFixture.h"

#include "AppScreens.h"
#include "tiles/TTileScreen.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TileListView.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

ShellFixture::ShellFixture()
{
    // Every fixture gets its own temporary directory, so settings written by one run do not reach
    // another fixture.
    m_options.dataFolder = m_dir.path();
    m_options.programFilePath = u"/opt/lens/tarvik-lens"_s;
}

ShellFixture::~ShellFixture()
{
    // Only a started window needs closing; a fixture that was never started or was already stopped
    // has none.
    if (m_form)
        stop();
}

TFormMain& ShellFixture::start(QMessageBox::StandardButton helpAnswer)
{
    m_form = std::make_unique<TFormMain>(m_options, AppScreenModules());
    // With no animation, the menu is already in place when openMainMenu reads its entries right
    // after the click.
    m_form->TarvikMenu()->setAnimationDuration(0);
    m_form->show();
    // QVERIFY cannot be used in a function that returns a reference, so the result is ignored
    // here.
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(m_form.get());
    if (auto* question = openBox(u"msgFirstStartHelp"_s)) {
        ++m_helpQuestions;
        question->button(helpAnswer)->click();
    }
    return *m_form;
}

void ShellFixture::stop()
{
    // Open boxes are closed before the window itself is closed and destroyed.
    closeBoxes();
    m_form->close();
    m_form.reset();
}

QString ShellFixture::settingsFile() const
{
    return m_dir.filePath(u"~tarvik-lens_FM_TFormMain_FormMain.TMP"_s);
}

void ShellFixture::writeSettings(const QByteArray& json) const
{
    QByteArray block;
    quint32 length = quint32(json.size());
    // Writes the length 7 bits at a time, low bits first, setting 0x80 on every byte but the last;
    // a 300-byte JSON gives 0xAC then 0x02, and an empty one a single 0x00, because the loop runs
    // at least once.
    do {
        char byte = char(length & 0x7F);
        length >>= 7;
        if (length)
            byte = char(byte | 0x80);
        block.append(byte);
    } while (length);
    block.append(json);
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(block);
}

QStringList ShellFixture::openMainMenu()
{
    QTest::mouseClick(m_form->ButtonMenu(), Qt::LeftButton);
    return m_form->lbMenuItems()->EntryTexts();
}

void ShellFixture::tapMenuCommand(const QString& text)
{
    TListBoxTALNMenu* menu = m_form->lbMenuItems();
    QListWidgetItem* entry = menu->FindCommand(text);
    QVERIFY2(entry, qPrintable(u"no menu command "_s + text));
    // The click goes to the viewport at the centre of the entry's rectangle, which is in viewport
    // coordinates.
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->visualItemRect(entry).center());
}

QComboBox* ShellFixture::choice(const QString& name) const
{
    return m_form->findChild<QComboBox*>(name);
}

QMessageBox* ShellFixture::openBox(const QString& name) const
{
    // Several boxes may share a name; only a visible one counts as open.
    for (QMessageBox* box : m_form->findChildren<QMessageBox*>(name)) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

void ShellFixture::closeBoxes()
{
    for (QMessageBox* box : m_form->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            box->close();
    }
}

TTileListView* ShellFixture::tiles(const QString& name) const
{
    return m_form->findChild<TTileListView*>(name);
}

TTileModel& ShellFixture::tileModel(const QString& name) const
{
    // Goes up two parents from the list to its screen; the Q_ASSERT checks the layout only in
    // debug builds.
    auto* screen = qobject_cast<TTileScreen*>(tiles(name)->parentWidget()->parentWidget());
    Q_ASSERT(screen);
    return screen->Model();
}
