/*
 * Builds the full TFormMain on a temporary data folder and checks the help as the window uses it.
 * The first-launch question must appear once and not on a second form opened on the same folder.
 * Choosing a language in the settings combo box must change the bubble texts. The main menu's
 * show-help command must start the help of the active page only. Each test opens its own form
 * through OpenForm.
 */
#include "AppScreens.h"
#include "appsettings/TAppSettingsScreen.h"
#include "help/THelpLayers.h"
#include "help/TTALNHelp.h"
#include "session/TSession.h"
#include "shell/TFormMain.h"
#include "shell/TMainMenu.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The help as the main window carries it: asked on a first launch only, re-texted by the language choice, started
// from the main menu on the active screen.
class TestHelpInFormMain : public QObject
{
    Q_OBJECT

private slots:
    void firstLaunchAsksOnceAndNotAfterRestart();
    void languageChoiceRetextsBubbles();
    void menuEntryStartsHelpOfActiveScreen();
};

namespace {

// Points the data folder and program path into the temporary folder, so each test starts empty and
// a second form on the same folder sees what the first one stored.
std::unique_ptr<TFormMain> OpenForm(const QTemporaryDir& ADataFolder)
{
    TAppOptions options;
    options.dataFolder = ADataFolder.path();
    options.programFilePath = ADataFolder.filePath(u"tarvik-lens"_s);
    return std::make_unique<TFormMain>(options, AppScreenModules());
}

// Counts bubbles that are not explicitly hidden, so results do not depend on whether the form is
// on screen.
QList<TTALNHelp*> ShownBubbles(QWidget& ARoot)
{
    QList<TTALNHelp*> shown;
    for (TTALNHelp* bubble : ARoot.findChildren<TTALNHelp*>()) {
        if (!bubble->isHidden())
            shown << bubble;
    }
    return shown;
}

} // namespace

void TestHelpInFormMain::firstLaunchAsksOnceAndNotAfterRestart()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        const auto form = OpenForm(folder);
        QVERIFY(form->Session().FirstLaunch);
        // The form creates exactly one THelpLayers under its tab control.
        QCOMPARE(form->TabControl()->findChildren<THelpLayers*>().size(), 1);
        const QList<QMessageBox*> boxes = form->findChildren<QMessageBox*>(u"msgFirstStartHelp"_s);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first()->text().startsWith(u"První spuštění aplikace - chcete zobrazit kompletní nápovědu?"_s));
        QCOMPARE(boxes.first()->windowModality(), Qt::WindowModal);

        boxes.first()->button(QMessageBox::Yes)->click();
        const QList<TTALNHelp*> shown = ShownBubbles(*form->TabControl());
        // Answering Yes starts every layer, each at its first bubble.
        QCOMPARE(shown.size(), 18); // the first bubble of every layer
        auto* first = form->findChild<TTALNHelp*>(u"hlpProfiles0"_s);
        QVERIFY(!first->isHidden());

        // The window's own styling must not darken the bubble's white texts on its red fill.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QImage image = first->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Counts fully opaque pixels whose red, green and blue are all below 100; any such pixel
        // fails the check.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                dark += pixel.alpha() == 255 && pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100;
            }
        }
        QCOMPARE(dark, 0);
        form->close();
    }
    const auto again = OpenForm(folder);
    // The first form has left data behind, so the reopened form is not a first launch and asks
    // nothing.
    QVERIFY(!again->Session().FirstLaunch);
    QVERIFY(again->findChildren<QMessageBox*>(u"msgFirstStartHelp"_s).isEmpty());
    QVERIFY(ShownBubbles(*again->TabControl()).isEmpty());
}

void TestHelpInFormMain::languageChoiceRetextsBubbles()
{
    QTemporaryDir folder;
    const auto form = OpenForm(folder);
    auto* bubble = form->findChild<TTALNHelp*>(u"hlpAppSettings4"_s);
    QCOMPARE(bubble->Title(), u"Jazyk rozhraní"_s);

    QComboBox* const language = form->findChild<TAppSettingsScreen*>()->cmbDefaultLanguage();
    // Index 2 gives English and index 1 Slovak; index 3 falls back to the Czech texts.
    language->setCurrentIndex(2);
    QCOMPARE(bubble->Title(), u"Interface language"_s);
    language->setCurrentIndex(1);
    QCOMPARE(bubble->Title(), u"Jazyk rozhrania"_s);
    language->setCurrentIndex(3);
    QCOMPARE(bubble->Title(), u"Jazyk rozhraní"_s);
}

void TestHelpInFormMain::menuEntryStartsHelpOfActiveScreen()
{
    QTemporaryDir folder;
    const auto form = OpenForm(folder);
    // The question is dismissed with No so that only the menu command starts the help.
    if (auto* question = form->findChild<QMessageBox*>(u"msgFirstStartHelp"_s))
        question->button(QMessageBox::No)->click();

    // Every screen but the about and mail-request screens offers help.
    for (int i = 0; i < form->TabControl()->count(); ++i) {
        QWidget* const page = form->TabControl()->widget(i);
        const bool expected = page->objectName() != u"TabItemAbout"_s && page->objectName() != u"TabItemRequest"_s;
        QVERIFY2(THelpLayers::HasBubbles(*page) == expected, qPrintable(page->objectName()));
    }

    // The main menu's "show help" entry starts the help of the screen it is opened on.
    form->TarvikMenu()->setAnimationDuration(0);
    // Opens the main menu, finds the show-help command by its Czech text and emits itemClicked
    // directly instead of clicking the item.
    const auto showHelp = [&form] {
        form->MainMenu().TarvikMenuStartShowing();
        TListBoxTALNMenu* menu = form->lbMenuItems();
        QListWidgetItem* entry = menu->FindCommand(u"Zobrazit nápovědu"_s);
        QVERIFY(entry);
        Q_EMIT menu->itemClicked(entry);
    };
    QWidget* const agendas = form->Page(u"TabItemAgendas");
    QWidget* const graph = form->Page(u"TabItemGraph");
    form->SetActivePage(agendas);
    showHelp();
    QList<TTALNHelp*> shown = ShownBubbles(*form->TabControl());
    // Only the agendas page's layer starts, at its first bubble.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->Title(), u"Zpět"_s);

    // Another screen's help starts on its own; the agenda bubble stays until it is tapped away.
    form->SetActivePage(graph);
    showHelp();
    shown = ShownBubbles(*graph);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->Title(), u"Název grafu"_s);
    // Starting the graph's help leaves the agenda bubble shown, so one screen's help does not end
    // another's.
    QCOMPARE(ShownBubbles(*agendas).size(), 1);
}

QTEST_MAIN(TestHelpInFormMain)
#include "tst_help_in_form_main.moc"
