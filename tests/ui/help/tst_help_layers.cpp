/*
 * Runs the help-layer tests against the real main window that ShellFixture starts. init takes the
 * form's tab control and help layers with the first-start question already answered No, and
 * cleanup destroys the fixture. The tests start help from the menu or the first-start question and
 * follow bubble sequences by clicking Description. layersWaitForTheirSubPages builds its own
 * THelpLayers from SignInHelp::Profile on a bare stacked widget. Two further tests go through real
 * window input: taps on a bubble's title or corner must reach the profile tiles below, and each
 * profile-editor bubble's arrow tip must land next to its field.
 */
#include "help/THelpLayers.h"
#include "help/TTALNHelp.h"
#include "help/TTALNHelpLayer.h"
#include "ShellFixture.h"
#include "signin/SignInHelp.h"
#include "signin/TProfilesScreen.h"
#include "storage/TTarvikProfiles.h"
#include "tiles/TTileList.h"
#include "widgets/TileListView.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The help layers of the real window: the bubble sequences, the first-start question, the texts per language,
// taps passing by the bubbles, and layers that wait for the sub-pages of their screen.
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
    void layersWaitForTheirSubPages();
    void layerTakesTapsOnlyOnBubbles();
    void tapsOnABubbleReachTheScreenBelow();
    void profileEditorBubblesPointAtTheirFields();
    void textsFollowLanguage_data();
    void textsFollowLanguage();

private:
    [[nodiscard]] QWidget* Page(const QString& AName) const;
    [[nodiscard]] QList<TTALNHelp*> ShownBubbles(QWidget& ARoot) const;
    [[nodiscard]] TTALNHelp* Bubble(const QString& AName) const;

    // Owns the form; the three raw pointers below point into it and are valid only while it lives.
    std::unique_ptr<ShellFixture> m_shell;
    QWidget* m_window = nullptr;
    QStackedWidget* m_tabControl = nullptr;
    THelpLayers* m_help = nullptr;
};

void TestTHelpLayers::init()
{
    m_shell = std::make_unique<ShellFixture>();
    // The fixture also shows the form, which the geometry tests rely on when they wait for
    // exposure.
    TFormMain& form = m_shell->start(); // the first-start question answered No
    m_window = &form;
    m_tabControl = form.TabControl();
    m_help = form.Help();
    // If the form created no help layers, init fails at once instead of letting the tests
    // dereference null.
    QVERIFY(m_help);
}

void TestTHelpLayers::cleanup()
{
    // The fixture goes first, taking the form with it; the pointers are then cleared because they
    // refer to deleted widgets.
    m_shell.reset();
    m_window = nullptr;
    m_tabControl = nullptr;
    m_help = nullptr;
}

QWidget* TestTHelpLayers::Page(const QString& AName) const
{
    // Searches only direct children of the tab control, so it returns pages and never nested
    // widgets.
    return m_tabControl->findChild<QWidget*>(AName, Qt::FindDirectChildrenOnly);
}

QList<TTALNHelp*> TestTHelpLayers::ShownBubbles(QWidget& ARoot) const
{
    QList<TTALNHelp*> shown;
    // Uses isHidden, so a bubble counts as shown once it has been shown, whether or not its page
    // is current.
    for (TTALNHelp* bubble : ARoot.findChildren<TTALNHelp*>()) {
        if (!bubble->isHidden())
            shown << bubble;
    }
    return shown;
}

TTALNHelp* TestTHelpLayers::Bubble(const QString& AName) const
{
    // Searches the whole tab control, sub-pages included; nullptr when no bubble has that name.
    return m_tabControl->findChild<TTALNHelp*>(AName);
}

void TestTHelpLayers::sequenceStepsThroughLayer_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("titles");

    // The profiles layer ends after three titles although a bubble hlpProfiles4 exists.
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
    m_tabControl->setCurrentWidget(screen);
    QVERIFY(ShownBubbles(*m_tabControl).isEmpty());
    QVERIFY(THelpLayers::HasBubbles(*screen));

    m_help->MenuShowHelpClick();
    // At each step exactly one bubble is shown in the whole window, and Last() is true only on the
    // final title. The click at (2, 2) on Description moves the sequence on.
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
    // The second call must not open a second question.
    m_help->AskFirstStartHelp(u"Zobrazit nápovědu?"_s); // asked once, however often the form asks
    QMessageBox* const box = m_shell->openBox(u"msgFirstStartHelp"_s);
    QVERIFY(box);
    int open = 0;
    // Only visible boxes are counted, so the box answered No in init, if it still exists, does not
    // count.
    for (QMessageBox* asked : m_window->findChildren<QMessageBox*>(u"msgFirstStartHelp"_s))
        open += asked->isVisible();
    QCOMPARE(open, 1);
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(box->text(), u"Zobrazit nápovědu?"_s);
    QCOMPARE(box->button(QMessageBox::Yes)->text(), u"Ano"_s);
    // AskFirstStartHelp returns before the answer; the bubbles appear only after the click.
    QVERIFY(ShownBubbles(*m_tabControl).isEmpty()); // nothing happens before the answer

    box->button(answer)->click();
    const QList<TTALNHelp*> shown = ShownBubbles(*m_tabControl);
    QCOMPARE(shown.size(), shownAfterwards);
    for (const TTALNHelp* bubble : shown)
        QCOMPARE(bubble->TabOrder(), 0);
    if (answer == QMessageBox::Yes) {
        QVERIFY(!Bubble(u"hlpProfiles0"_s)->isHidden());
        QVERIFY(!Bubble(u"hlpBrowse0"_s)->isHidden());
        QVERIFY(Bubble(u"hlpProfiles4"_s)->isHidden());
    }
}

void TestTHelpLayers::profileEditorShowsOneBubblePerSubPage()
{
    QWidget* const editor = Page(u"TabItemProfile"_s);
    m_tabControl->setCurrentWidget(editor);
    const auto shownTitles = [this, editor] {
        QStringList titles;
        for (const TTALNHelp* bubble : ShownBubbles(*editor))
            titles << bubble->Title();
        titles.sort();
        return titles;
    };
    // The menu entry starts all three layers at once, each on its own sub-page.
    m_help->MenuShowHelpClick();
    QCOMPARE(shownTitles(), (QStringList{u"Adresa serveru"_s, u"Doména"_s, u"Název profilu"_s}));
    // Bubble, layer, sub-page: the bubble's grandparent is the user sub-page.
    QCOMPARE(Bubble(u"hlpProfileUser0"_s)->parentWidget()->parentWidget()->objectName(), u"TabItemProfileUser"_s);

    // Each sub-page's sequence goes on by itself.
    QTest::mouseClick(Bubble(u"hlpProfileUser0"_s)->findChild<QWidget*>(u"Description"_s), Qt::LeftButton);
    // Tapping the user bubble advances only that sub-page's layer; the other two keep their first
    // titles.
    QCOMPARE(shownTitles(), (QStringList{u"Adresa serveru"_s, u"Název profilu"_s, u"Uživatelské jméno"_s}));
}

void TestTHelpLayers::layersWaitForTheirSubPages()
{
    // A screen whose sub-pages are built after the help: its layers share the page until then.
    QStackedWidget pages;
    auto* editor = new QWidget;
    editor->setObjectName(u"TabItemProfile"_s);
    pages.addWidget(editor);
    std::vector<THelpLayerPlacement> layers;
    // Each definition is moved into its placement.
    for (THelpLayerDef& layer : SignInHelp::Profile())
        layers.push_back({editor, std::move(layer)});
    auto* help = new THelpLayers(pages, 0, layers);
    help->MenuShowHelpClick();
    QCOMPARE(ShownBubbles(*editor).size(), 3);
    for (const TTALNHelp* bubble : ShownBubbles(*editor))
        QCOMPARE(bubble->parentWidget()->parentWidget(), editor);

    auto* tabs = new QTabWidget(editor);
    for (const QString& name : {u"TabItemProfileProfile"_s, u"TabItemProfileUser"_s, u"TabItemProfileServer"_s}) {
        auto* subPage = new QWidget(tabs);
        subPage->setObjectName(name);
        tabs->addTab(subPage, name);
    }
    (new QVBoxLayout(editor))->addWidget(tabs);
    // The second start, after the tabs exist, moves the user layer onto its sub-page by name.
    help->MenuShowHelpClick();
    QCOMPARE(ShownBubbles(*editor).size(), 3);
    QCOMPARE(pages.findChild<TTALNHelp*>(u"hlpProfileUser0"_s)->parentWidget()->parentWidget()->objectName(),
             u"TabItemProfileUser"_s);
}

void TestTHelpLayers::layerTakesTapsOnlyOnBubbles()
{
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QWidget* const profiles = Page(u"TabItemProfiles"_s);
    auto* list = profiles->findChild<QWidget*>(u"lbProfiles"_s);
    const QPoint farCorner(profiles->width() - 20, profiles->height() - 20);
    const auto under = [profiles](QPoint APoint) { return profiles->childAt(APoint); };

    // No bubble shown: the help layer lets every tap through to the screen.
    QVERIFY(list->isAncestorOf(under(farCorner)));
    QVERIFY(list->isAncestorOf(under(profiles->rect().center())));

    m_help->MenuShowHelpClick();
    TTALNHelp* const bubble = Bubble(u"hlpProfiles0"_s);
    QVERIFY(bubble->isVisible());
    QWidget* const description = bubble->findChild<QWidget*>(u"Description"_s);
    // The advance control takes the tap (through the layer's tap area); the rest of the bubble does not.
    auto* const layer = qobject_cast<TTALNHelpLayer*>(bubble->parentWidget());
    QVERIFY(layer);
    // The description spot is covered by the layer's tap area, a widget named after the layer plus
    // "Taps", and not by the description itself.
    QCOMPARE(under(description->mapTo(profiles, description->rect().center()))->objectName(),
             layer->objectName() + u"Taps"_s);
    QWidget* const title = bubble->findChild<QWidget*>(u"Title"_s);
    // The title hit lies outside the layer, so a tap there passes through to the screen.
    QVERIFY(!layer->isAncestorOf(under(title->mapTo(profiles, title->rect().center()))));
    QVERIFY(list->isAncestorOf(under(farCorner)));

    // The first bubble points up at the menu button: its arrow corner sits below the button's middle.
    auto* menu = m_window->findChild<QWidget*>(u"ButtonMenu"_s);
    const QPoint menuMiddle = menu->mapTo(m_window, menu->rect().center());
    const QPoint arrowCorner = bubble->mapTo(m_window, QPoint(bubble->width(), 0));
    QCOMPARE(arrowCorner.x(), menuMiddle.x() + 1); // the right edge is one past the last column
    // The arrow corner does not sit above the menu button's bottom edge.
    QVERIFY(arrowCorner.y() >= menu->mapTo(m_window, QPoint(0, menu->height())).y());

    // Tapping through to the last bubble leaves the screen free again.
    for (int i = 0; i < 3; ++i) {
        const QList<TTALNHelp*> shown = ShownBubbles(*profiles);
        QCOMPARE(shown.size(), 1);
        QTest::mouseClick(shown.first()->findChild<QWidget*>(u"Description"_s), Qt::LeftButton);
    }
    QVERIFY(list->isAncestorOf(under(description->mapTo(profiles, description->rect().center()))));
}

// After the first-start help, the first bubble covers part of the profile list. Through the real window: a tap on its
// title or its corner reaches the tile underneath, a tap on its play icon or its description moves the help on.
void TestTHelpLayers::tapsOnABubbleReachTheScreenBelow()
{
    ShellFixture shell;
    // This fixture answers Yes, so every layer's first bubble is showing.
    TFormMain& form = shell.start(QMessageBox::Yes);
    TTarvikProfiles& store = *form.Session().Profiles;
    // Four stored profiles put tiles under the first bubble.
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s, u"D"_s}) {
        TTarvikProfile profile;
        profile.Name = name;
        profile.UserName = u"u"_s;
        profile.Password = u"p"_s;
        profile.Server = u"127.0.0.1"_s;
        profile.Port = 1;
        QVERIFY(store.StoreProfile(profile).ok());
    }
    auto* profiles = form.findChild<TProfilesScreen*>();
    profiles->ShowProfiles();
    profiles->EditProfiles(); // a tap on a tile then only ends edit mode, so nothing signs in
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Lets pending layout and paint events run so that tile and bubble geometry are final.
    QCoreApplication::processEvents();
    QWindow* const window = form.windowHandle();
    TTileListView* const list = shell.tiles(u"lbProfiles"_s);
    // Records each tile tap; the first argument is the tapped row.
    QSignalSpy tileTaps(TTileList::Of(list), &TTileList::itemClick);
    const auto inWindow = [&form](const QWidget* widget, QPoint point) { return widget->mapTo(&form, point); };
    // Maps a window point into the list viewport and returns the tile row there, or -1 if there is
    // no tile.
    const auto tileAt = [&form, list](QPoint point) {
        return list->indexAt(list->viewport()->mapFrom(&form, point)).row();
    };

    const auto bubble = [&form](const QString& name) { return form.findChild<TTALNHelp*>(name); };
    TTALNHelp* const first = bubble(u"hlpProfiles0"_s);
    QVERIFY(first->isVisible());
    const QWidget* const title = first->findChild<QWidget*>(u"Title"_s);
    // One point a third of the way across the title, and one point 7 pixels in from the bubble's
    // right edge and 13 pixels up from its bottom.
    const QPoint onTitle = inWindow(title, QPoint(title->width() / 3, title->height() / 2));
    const QPoint onCorner = inWindow(first, QPoint(first->width() - 7, first->height() - 13));
    for (const QPoint point : {onTitle, onCorner}) {
        const int tile = tileAt(point);
        QVERIFY2(tile >= 0, "a tile lies under this part of the bubble");
        // Edit mode is entered again before each tap because the previous tap ended it.
        profiles->EditProfiles();
        tileTaps.clear();
        // Clicks through the QWindow, so the tap is routed by normal hit testing and not delivered
        // to a chosen widget.
        QTest::mouseClick(window, Qt::LeftButton, {}, point);
        QCOMPARE(tileTaps.count(), 1);
        QCOMPARE(tileTaps.first().first().toInt(), tile);
        // No row ends up checked, so the tap only left edit mode.
        QCOMPARE(profiles->CheckedRow(), -1);
        QVERIFY2(!first->isHidden(), "the help did not move on");
    }

    const QWidget* const play = first->findChild<QWidget*>(u"ImgPlay"_s);
    tileTaps.clear();
    // The play icon moves the help on even though the bubble body lets taps through.
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(play, play->rect().center()));
    QVERIFY(first->isHidden());
    TTALNHelp* const second = bubble(u"hlpProfiles1"_s);
    QVERIFY(!second->isHidden());
    const QWidget* const description = second->findChild<QWidget*>(u"Description"_s);
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(description, description->rect().center()));
    QVERIFY(second->isHidden());
    QVERIFY(!bubble(u"hlpProfiles2"_s)->isHidden());
    // Neither advancing tap reached a tile.
    QCOMPARE(tileTaps.count(), 0);
}

// Each bubble of the profile editor points at the field it explains, on each sub-page.
void TestTHelpLayers::profileEditorBubblesPointAtTheirFields()
{
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QWidget* const editor = Page(u"TabItemProfile"_s);
    m_tabControl->setCurrentWidget(editor);
    auto* const tabs = editor->findChild<QTabWidget*>(u"TabControlProfile"_s);
    QVERIFY(tabs);
    // The field names for each sub-page, in the order its bubbles appear; each list's length must
    // equal the length of that sub-page's sequence.
    const std::pair<QString, QStringList> pages[] = {
        {u"TabItemProfileProfile"_s,
         {u"edtProfileName"_s, u"cmbProfileIcon"_s, u"cmbProfileLanding"_s, u"clbProfile"_s, u"btnProfileOk"_s}},
        {u"TabItemProfileUser"_s, {u"edtProfileDomain"_s, u"edtProfileUserName"_s, u"edtProfilePassword"_s}},
        {u"TabItemProfileServer"_s,
         {u"edtProfileHost"_s, u"edtProfilePort"_s, u"cboProfileProtocol"_s, u"edtProfileDatabase"_s}},
    };
    m_help->MenuShowHelpClick();
    for (const auto& [pageName, fields] : pages) {
        QWidget* const subPage = tabs->findChild<QWidget*>(pageName);
        tabs->setCurrentWidget(subPage);
        // Lets the tab switch lay out the sub-page before any positions are read.
        QCoreApplication::processEvents();
        for (const QString& field : fields) {
            const QList<TTALNHelp*> shown = ShownBubbles(*subPage);
            QCOMPARE(shown.size(), 1);
            const TTALNHelp* const bubble = shown.first();
            const QWidget* const control = editor->findChild<QWidget*>(field);
            QVERIFY2(control && control->isVisible(), qPrintable(field));
            const QRect area(control->mapTo(m_window, QPoint(0, 0)), control->size());
            const TTALNHelpPosition arrow = bubble->ArrowPosition();
            // The arrow tip is the bubble corner chosen by HelpArrowOnRight and HelpArrowOnTop: x
            // is the width on the right or 0 on the left, and y is 0 on top or the height at the
            // bottom.
            const QPoint tip = bubble->mapTo(m_window, QPoint(HelpArrowOnRight(arrow) ? bubble->width() : 0,
                                                              HelpArrowOnTop(arrow) ? 0 : bubble->height()));
            // The distance from the tip to the field's rectangle on each axis, zero inside it. For
            // example, with left 100, right 199 and tip x 201, max(-101, 0, 2) gives 2, which
            // passes the 2-pixel limit.
            const int dx = std::max({area.left() - tip.x(), 0, tip.x() - area.right()});
            const int dy = std::max({area.top() - tip.y(), 0, tip.y() - area.bottom()});
            QVERIFY2(dx <= 2 && dy <= 12, qPrintable(u"%1 points %2 px beside and %3 px off %4"_s.arg(
                                                   bubble->Title()).arg(dx).arg(dy).arg(field)));
            QTest::mouseClick(bubble->findChild<QWidget*>(u"Description"_s), Qt::LeftButton);
        }
        // Once every field has been passed, nothing is left shown on the sub-page.
        QVERIFY(ShownBubbles(*subPage).isEmpty());
    }
}

void TestTHelpLayers::textsFollowLanguage_data()
{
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

    // Switching to index 2 first makes every row a real change of language.
    m_help->RefreshTexty(2);
    m_help->RefreshTexty(languageIndex);
    QCOMPARE(Bubble(u"hlpProfiles0"_s)->Title(), menuTitle);
    QCOMPARE(Bubble(u"hlpAppSettings4"_s)->Title(), languageTitle);

    // Every bubble of every screen has its own title and description in this language, and its height follows
    // the new description.
    QSet<QString> descriptions;
    for (TTALNHelp* bubble : m_tabControl->findChildren<TTALNHelp*>()) {
        QVERIFY2(!bubble->Title().isEmpty() && !bubble->Description().isEmpty(), qPrintable(bubble->objectName()));
        // Re-texting also resizes each bubble to HeightFor at its width.
        QCOMPARE(bubble->height(), bubble->HeightFor(bubble->width(), bubble->Description()));
        descriptions << bubble->Description();
    }
    QVERIFY(descriptions.size() > 40);

    m_help->AskFirstStartHelp(u"?"_s);
    // The question's Yes label follows the language set just before.
    QCOMPARE(m_shell->openBox(u"msgFirstStartHelp"_s)->button(QMessageBox::Yes)->text(), yes);
}

QTEST_MAIN(TestTHelpLayers)
#include "tst_help_layers.moc"
