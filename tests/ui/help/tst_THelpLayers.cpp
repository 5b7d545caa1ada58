/*
 * Drives THelpLayers on a hand-built window: init makes a header row with two 48×48 tool buttons
 * above a QStackedWidget named TabControl, which holds one empty page per name in kPages, and then
 * attaches the layers to that stacked widget. cleanup deletes the whole tree, so each test
 * function starts from fresh layers and bubbles. The tests start help through MenuShowHelpClick or
 * AskFirstStartHelp and re-text it through RefreshTexty. They find bubbles with findChildren and
 * treat every bubble that is not explicitly hidden as shown. A sequence moves on when a bubble's
 * Description child is clicked.
 */
#include "shell/help/THelpLayers.h"
#include "shell/help/TTALNHelp.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Help layers on a window laid out like the main window (header buttons, the page control with every screen):
// the bubble sequences, the first-start question, the texts per language, and taps passing by the bubbles.
class TestTHelpLayers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sequenceStepsThroughLayer_data();
    void sequenceStepsThroughLayer();
    void firstStartQuestion_data();
    void firstStartQuestion();
    void profileEditorShowsOneBubblePerSubPage();
    void layerTakesTapsOnlyOnBubbles();
    void textsFollowLanguage_data();
    void textsFollowLanguage();

private:
    // Looks up a page by object name among the stacked widget's direct children only, so a nested
    // widget with the same name is never returned; nullptr if no page matches.
    [[nodiscard]] QWidget* Page(const QString& AName) const;
    // Collects every bubble below ARoot that is not explicitly hidden; isHidden is used instead of
    // isVisible because most tests never put the window on screen.
    [[nodiscard]] QList<TTALNHelp*> ShownBubbles(QWidget& ARoot) const;
    // Searches the whole tab control recursively, sub-pages included; callers dereference the
    // result directly, so an unknown name crashes the test instead of failing it.
    [[nodiscard]] TTALNHelp* Bubble(const QString& AName) const;

    // Owns the entire widget tree, so resetting it also destroys the tab control and every bubble
    // below it.
    std::unique_ptr<QWidget> m_window;
    QStackedWidget* m_tabControl = nullptr;
    // Borrowed pointer to the help layers; cleanup only clears it and never deletes it.
    THelpLayers* m_help = nullptr;
};

namespace {

// Object names of the eighteen pages, in stacked-widget index order; tests reach pages only
// through these names via Page.
const QStringList kPages = {
    u"TabItemProfiles"_s, u"TabItemProfile"_s, u"TabItemDatabases"_s, u"TabItemAgendas"_s,
    u"TabItemDatascope"_s, u"TabItemBrowse"_s, u"TabItemItemDetail"_s, u"TabItemBrowseLinked"_s,
    u"TabItemLinkedItemDetail"_s, u"TabItemGraph"_s, u"TabItemSettings"_s, u"TabItemTransportBrowse"_s,
    u"TabItemEditor"_s, u"TabItemSort"_s, u"TabItemSelect"_s, u"TabItemAbout"_s, u"TabItemRequest"_s,
    u"TabItemAppSettings"_s,
};

} // namespace

void TestTHelpLayers::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(u"TARVIK Lens"_s);
    m_window->resize(480, 720);
    // Zero margins and spacing keep the header and the page control flush with the window edges,
    // so the arrow-to-button positions checked later depend only on the fixed 48-pixel sizes.
    auto* column = new QVBoxLayout(m_window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(m_window.get());
    header->setFixedHeight(48);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    // The object names matter: layerTakesTapsOnlyOnBubbles finds the menu button by "ButtonMenu".
    auto* back = new QToolButton(header);
    back->setObjectName(u"ButtonBack"_s);
    back->setFixedSize(48, 48);
    auto* menu = new QToolButton(header);
    menu->setObjectName(u"ButtonMenu"_s);
    menu->setFixedSize(48, 48);
    headerRow->addWidget(back);
    // The stretch pushes the menu button to the right edge: in the 480-pixel-wide window it spans
    // x 432 to 479.
    headerRow->addStretch(1);
    headerRow->addWidget(menu);
    column->addWidget(header);

    m_tabControl = new QStackedWidget(m_window.get());
    m_tabControl->setObjectName(u"TabControl"_s);
    for (const QString& name : kPages) {
        auto* page = new QWidget(m_tabControl);
        page->setObjectName(name);
        m_tabControl->addWidget(page);
    }
    // The profile list fills its page through the layout, so with no bubble in the way, childAt at
    // the page centre or near its far corner lands inside the list.
    auto* profiles = new QListWidget(Page(u"TabItemProfiles"_s));
    profiles->setObjectName(u"lbProfiles"_s);
    (new QVBoxLayout(Page(u"TabItemProfiles"_s)))->addWidget(profiles);
    column->addWidget(m_tabControl, 1);

    // Built after every page exists; profileEditorShowsOneBubblePerSubPage adds the editor's
    // sub-pages only later, after this point.
    m_help = new THelpLayers(*m_tabControl, 0);
}

void TestTHelpLayers::cleanup()
{
    // Resetting the window deletes the layers with it, so m_help is cleared afterwards to avoid
    // leaving a dangling pointer between tests.
    m_window.reset();
    m_help = nullptr;
}

QWidget* TestTHelpLayers::Page(const QString& AName) const
{
    return m_tabControl->findChild<QWidget*>(AName, Qt::FindDirectChildrenOnly);
}

QList<TTALNHelp*> TestTHelpLayers::ShownBubbles(QWidget& ARoot) const
{
    QList<TTALNHelp*> shown;
    for (TTALNHelp* bubble : ARoot.findChildren<TTALNHelp*>()) {
        if (!bubble->isHidden())
            shown << bubble;
    }
    return shown;
}

TTALNHelp* TestTHelpLayers::Bubble(const QString& AName) const
{
    return m_tabControl->findChild<TTALNHelp*>(AName);
}

void TestTHelpLayers::sequenceStepsThroughLayer_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("titles");

    // Only three titles follow, although a bubble hlpProfiles4 exists; firstStartQuestion checks
    // that it stays hidden.
    QTest::newRow("profiles: order 4 is never reached")
        << u"TabItemProfiles"_s << QStringList{u"Hlavní nabídka"_s, u"Připojovací profily"_s, u"Správa profilů"_s};
    QTest::newRow("browse ends with Export")
        << u"TabItemBrowse"_s
        << QStringList{u"Název přehledu"_s, u"Filtr"_s, u"Přehled"_s, u"Externí akce"_s, u"Aktualizace"_s,
                       u"Třídění"_s, u"Výběr položek"_s, u"Export"_s};
    QTest::newRow("agendas") << u"TabItemAgendas"_s << QStringList{u"Zpět"_s, u"Agendy"_s};
    QTest::newRow("single bubble") << u"TabItemDatabases"_s << QStringList{u"Databáze"_s};
    QTest::newRow("application settings")
        << u"TabItemAppSettings"_s
        << QStringList{u"Počet sloupců"_s, u"Barvy dlaždic"_s, u"Maximální počet záznamů"_s, u"Šírky sloupců"_s,
                       u"Jazyk rozhraní"_s};
    QTest::newRow("sort") << u"TabItemSort"_s
                          << QStringList{u"Výběr sloupce"_s, u"Určení směru třídění"_s, u"Setřídit"_s,
                                         u"Smazat nastavení"_s};
}

void TestTHelpLayers::sequenceStepsThroughLayer()
{
    QFETCH(QString, page);
    QFETCH(QStringList, titles);

    QWidget* const screen = Page(page);
    // Only the current page's layers start from the menu entry, so the page is made current first.
    m_tabControl->setCurrentWidget(screen);
    // Guards that no help is running before the menu entry is used.
    QVERIFY(ShownBubbles(*m_tabControl).isEmpty());
    QVERIFY(THelpLayers::HasBubbles(*screen));

    m_help->MenuShowHelpClick();
    // At each step exactly one bubble may be shown across the whole tab control. Last() must be
    // true only on the final title. The click on the Description child moves the sequence on, and
    // after the final click nothing remains shown.
    for (qsizetype step = 0; step < titles.size(); ++step) {
        const QList<TTALNHelp*> shown = ShownBubbles(*m_tabControl);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->Title(), titles[step]);
        QCOMPARE(shown.first()->Last(), step == titles.size() - 1);
        QVERIFY(!shown.first()->Description().isEmpty());
        QTest::mouseClick(shown.first()->findChild<QWidget*>(u"Description"_s), Qt::LeftButton, {}, QPoint(2, 2));
    }
    QVERIFY(ShownBubbles(*m_tabControl).isEmpty());
}

void TestTHelpLayers::firstStartQuestion_data()
{
    // Each row gives the button clicked on the first-start question and how many bubbles should be
    // shown afterwards.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("shownAfterwards");

    // Yes starts the help on every screen that has it: one bubble per help layer.
    QTest::newRow("yes") << QMessageBox::Yes << 18;
    QTest::newRow("no") << QMessageBox::No << 0;
}

void TestTHelpLayers::firstStartQuestion()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, shownAfterwards);

    m_help->AskFirstStartHelp(u"Zobrazit nápovědu?"_s);
    // Calling twice must still create only one box, which findChildren checks next.
    m_help->AskFirstStartHelp(u"Zobrazit nápovědu?"_s); // asked once, however often the form asks
    const QList<QMessageBox*> boxes = m_window->findChildren<QMessageBox*>(u"msgFirstStartHelp"_s);
    QCOMPARE(boxes.size(), 1);
    QMessageBox* const box = boxes.first();
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(box->text(), u"Zobrazit nápovědu?"_s);
    QCOMPARE(box->button(QMessageBox::Yes)->text(), u"Ano"_s);
    // AskFirstStartHelp returns before the question is answered; if it waited for the answer, the
    // test would never reach this line.
    QVERIFY(ShownBubbles(*m_tabControl).isEmpty()); // nothing happens before the answer

    box->button(answer)->click();
    const QList<TTALNHelp*> shown = ShownBubbles(*m_tabControl);
    QCOMPARE(shown.size(), shownAfterwards);
    // Every shown bubble has TabOrder 0, so each layer is at its first step.
    for (const TTALNHelp* bubble : shown)
        QCOMPARE(bubble->TabOrder(), 0);
    if (answer == QMessageBox::Yes) {
        QVERIFY(!Bubble(u"hlpProfiles0"_s)->isHidden());
        QVERIFY(!Bubble(u"hlpBrowse0"_s)->isHidden());
        // The profiles bubble with order 4 stays hidden even when all help starts.
        QVERIFY(Bubble(u"hlpProfiles4"_s)->isHidden());
    }
}

void TestTHelpLayers::profileEditorShowsOneBubblePerSubPage()
{
    QWidget* const editor = Page(u"TabItemProfile"_s);
    m_tabControl->setCurrentWidget(editor);
    // Titles are sorted so that the comparison does not depend on the order findChildren returns
    // them in.
    const auto shownTitles = [this, editor] {
        QStringList titles;
        for (const TTALNHelp* bubble : ShownBubbles(*editor))
            titles << bubble->Title();
        titles.sort();
        return titles;
    };
    // Already in sorted order, to match the lambda's output.
    const QStringList firstOfEach{u"Adresa serveru"_s, u"Doména"_s, u"Název profilu"_s};

    // Before the editor has its sub-pages the three layers share its page.
    m_help->MenuShowHelpClick();
    QCOMPARE(shownTitles(), firstOfEach);

    // Once the sub-pages exist the layers move onto them; the menu entry still starts all three at once.
    auto* tabs = new QTabWidget(editor);
    for (const QString& name : {u"TabItemProfileProfile"_s, u"TabItemProfileUser"_s, u"TabItemProfileServer"_s}) {
        auto* subPage = new QWidget(tabs);
        subPage->setObjectName(name);
        tabs->addTab(subPage, name);
    }
    (new QVBoxLayout(editor))->addWidget(tabs);
    m_help->MenuShowHelpClick();
    QCOMPARE(shownTitles(), firstOfEach);
    // A bubble's parent is its layer, and the layer's parent is the sub-page, hence two
    // parentWidget steps.
    QCOMPARE(Bubble(u"hlpProfileUser0"_s)->parentWidget()->parentWidget()->objectName(), u"TabItemProfileUser"_s);

    // Each sub-page's sequence goes on by itself.
    QTest::mouseClick(Bubble(u"hlpProfileUser0"_s)->findChild<QWidget*>(u"Description"_s), Qt::LeftButton);
    // Only the user sub-page's title changes from Doména to its next one; the other two layers
    // stay at their first bubble.
    QCOMPARE(shownTitles(), (QStringList{u"Adresa serveru"_s, u"Název profilu"_s, u"Uživatelské jméno"_s}));
}

void TestTHelpLayers::layerTakesTapsOnlyOnBubbles()
{
    // The window must be shown so that layouts assign real geometry for childAt and mapTo.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QWidget* const profiles = Page(u"TabItemProfiles"_s);
    auto* list = profiles->findChild<QWidget*>(u"lbProfiles"_s);
    // A point 20 pixels in from the page's bottom-right corner, away from the first bubble.
    const QPoint farCorner(profiles->width() - 20, profiles->height() - 20);
    // childAt returns the deepest widget, which for the list is its viewport; this is why the
    // checks use isAncestorOf.
    const auto under = [profiles](QPoint APoint) { return profiles->childAt(APoint); };

    // No bubble shown: the help layer lets every tap through to the screen.
    QVERIFY(list->isAncestorOf(under(farCorner)));
    QVERIFY(list->isAncestorOf(under(profiles->rect().center())));

    m_help->MenuShowHelpClick();
    TTALNHelp* const bubble = Bubble(u"hlpProfiles0"_s);
    QVERIFY(bubble->isVisible());
    QWidget* const description = bubble->findChild<QWidget*>(u"Description"_s);
    // The description itself is hit, so only the bubble takes the tap while the far corner below
    // still reaches the list.
    QCOMPARE(under(description->mapTo(profiles, description->rect().center())), description);
    QVERIFY(list->isAncestorOf(under(farCorner)));

    // The first bubble points up at the menu button: its arrow corner sits below the button's middle.
    auto* menu = m_window->findChild<QWidget*>(u"ButtonMenu"_s);
    // With the header flush at the top, the 48-pixel button at x 432 has rect().center() (23, 23),
    // so menuMiddle is (455, 23) and the arrow corner must sit at x 456.
    const QPoint menuMiddle = menu->mapTo(m_window.get(), menu->rect().center());
    const QPoint arrowCorner = bubble->mapTo(m_window.get(), QPoint(bubble->width(), 0));
    QCOMPARE(arrowCorner.x(), menuMiddle.x() + 1); // the right edge is one past the last column
    // The arrow corner is not above the header's bottom edge, which is at y 48.
    QVERIFY(arrowCorner.y() >= menu->mapTo(m_window.get(), QPoint(0, menu->height())).y());

    // Tapping through to the last bubble leaves the screen free again.
    for (int i = 0; i < 3; ++i) {
        const QList<TTALNHelp*> shown = ShownBubbles(*profiles);
        QCOMPARE(shown.size(), 1);
        QTest::mouseClick(shown.first()->findChild<QWidget*>(u"Description"_s), Qt::LeftButton);
    }
    // Once the help is over, the spot the description covered reaches the list again.
    QVERIFY(list->isAncestorOf(under(description->mapTo(profiles, description->rect().center()))));
}

void TestTHelpLayers::textsFollowLanguage_data()
{
    // Index passed to RefreshTexty; the German row expects the Czech texts.
    QTest::addColumn<int>("languageIndex");
    QTest::addColumn<QString>("menuTitle");
    QTest::addColumn<QString>("languageTitle");
    QTest::addColumn<QString>("yes");

    QTest::newRow("Czech") << 0 << u"Hlavní nabídka"_s << u"Jazyk rozhraní"_s << u"Ano"_s;
    QTest::newRow("Slovak") << 1 << u"Hlavná ponuka"_s << u"Jazyk rozhrania"_s << u"Áno"_s;
    QTest::newRow("English") << 2 << u"Main menu"_s << u"Interface language"_s << u"Yes"_s;
    QTest::newRow("German reads Czech") << 3 << u"Hlavní nabídka"_s << u"Jazyk rozhraní"_s << u"Ano"_s;
}

void TestTHelpLayers::textsFollowLanguage()
{
    QFETCH(int, languageIndex);
    QFETCH(QString, menuTitle);
    QFETCH(QString, languageTitle);
    QFETCH(QString, yes);

    // Switching to index 2 first makes every row a real change of language, so the Czech rows
    // cannot pass merely on the initial texts.
    m_help->RefreshTexty(2);
    m_help->RefreshTexty(languageIndex);
    QCOMPARE(Bubble(u"hlpProfiles0"_s)->Title(), menuTitle);
    QCOMPARE(Bubble(u"hlpAppSettings4"_s)->Title(), languageTitle);

    // Every bubble of every screen has its own title and description in this language, and its height follows
    // the new description.
    QSet<QString> descriptions;
    for (TTALNHelp* bubble : m_tabControl->findChildren<TTALNHelp*>()) {
        QVERIFY2(!bubble->Title().isEmpty() && !bubble->Description().isEmpty(), qPrintable(bubble->objectName()));
        // A bubble's height must equal HeightFor at its current width and new description, so
        // re-texting also resizes it.
        QCOMPARE(bubble->height(), bubble->HeightFor(bubble->width(), bubble->Description()));
        descriptions << bubble->Description();
    }
    // More than forty distinct descriptions show that bubbles do not share one placeholder text.
    QVERIFY(descriptions.size() > 40);

    m_help->AskFirstStartHelp(u"?"_s);
    // The question's Yes button is labelled in the current language.
    QCOMPARE(m_window->findChild<QMessageBox*>(u"msgFirstStartHelp"_s)->button(QMessageBox::Yes)->text(), yes);
}

QTEST_MAIN(TestTHelpLayers)
#include "tst_THelpLayers.moc"
