#include "ShellFixture.h"

#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"
#include "storage/BuiltInTexts.h"
#include "storage/TDictionaryTALNLang.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The interface language: one choice re-texts every control at once.
class TestScreenTexts final : public QObject
{
    Q_OBJECT

private slots:
    void switchingLanguageRetextsEverything_data();
    void switchingLanguageRetextsEverything();
    void screensRetextTheirOwnControls();
};

namespace {

QString builtIn(const BuiltInTexts::Table& table, QStringView key)
{
    for (const BuiltInTexts::Row& row : table) {
        if (row.key == key)
            return row.text.toString();
    }
    return {};
}

QString textOf(const TFormMain& form, const QString& control)
{
    return form.findChild<QWidget*>(control)->property("text").toString();
}

} // namespace

void TestScreenTexts::switchingLanguageRetextsEverything_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("menuHint");
    QTest::newRow("Slovak") << 1 << u"Hlavná ponuka"_s;
    QTest::newRow("English") << 2 << u"Main menu"_s;
    QTest::newRow("German shows Czech") << 3 << u"Hlavní nabídka"_s;
}

void TestScreenTexts::switchingLanguageRetextsEverything()
{
    QFETCH(int, language);
    QFETCH(QString, menuHint);
    const BuiltInTexts::Table& table = language == 1   ? BuiltInTexts::Slovak()
                                       : language == 2 ? BuiltInTexts::English()
                                                       : BuiltInTexts::Czech();
    ShellFixture shell;
    TFormMain& form = shell.start();
    QCOMPARE(textOf(form, u"lbiAppSettings3"_s), u"Jazyk rozhraní"_s);

    shell.choice(u"cmbDefaultLanguage"_s)->setCurrentIndex(language);

    const std::pair<QString, QStringView> controls[] = {
        {u"lbiAppSettings2"_s, u"xLensLabel2TabItemAppSettings"},
        {u"lbiAppSettings3"_s, u"xLensLabel3TabItemAppSettings"},
        {u"lbiAppSettings4"_s, u"xLensColorSchemeAppSettings"},
        {u"lbiAppSettings5"_s, u"xLensMaxBrowseItemsAppSettings"},
        {u"lbiAppSettings6"_s, u"xLensColumnWidthAppSettings"},
    };
    for (const auto& [control, key] : controls)
        QCOMPARE(textOf(form, control), builtIn(table, key));
    QCOMPARE(form.Loading().Panel()->Caption(), builtIn(table, u"xLensLabelLoading"));
    QCOMPARE(form.ButtonMenu()->toolTip(), menuHint);
    QComboBox* width = shell.choice(u"cmbColumnWidth"_s);
    QCOMPARE(width->itemText(0), builtIn(table, u"xLenscmbColumnWidthItem1"));
    QCOMPARE(width->itemText(1), builtIn(table, u"xLenscmbColumnWidthItem2"));
    QCOMPARE(width->currentIndex(), 0);
    // The language names keep the texts they were first filled with until the next start.
    QComboBox* languages = shell.choice(u"cmbDefaultLanguage"_s);
    QCOMPARE(languages->itemText(0), u"Český"_s);
    QCOMPARE(languages->itemText(2), u"English"_s);
    // The menu is built from the dictionary each time it opens.
    QVERIFY(shell.openMainMenu().contains(builtIn(table, u"xLensNastaveniAplikace")));

    if (language == 2) {
        QCOMPARE(textOf(form, u"lbiAppSettings2"_s), u"Number of columns"_s);
        QCOMPARE(form.Loading().Panel()->Caption(), u"Wait please..."_s);
    }
}

void TestScreenTexts::screensRetextTheirOwnControls()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    // A screen re-texts its own controls when the language changes: the profile screen's pages and lists.
    auto* tabs = form.Page(u"TabItemProfile")->findChild<QTabWidget*>(u"TabControlProfile"_s);
    QVERIFY(tabs);
    auto* userPage = tabs->findChild<QWidget*>(u"TabItemProfileUser"_s);
    QVERIFY(userPage);
    tabs->setTabText(tabs->indexOf(userPage), QString());
    auto* landing = form.Page(u"TabItemProfile")->findChild<QComboBox*>(u"cmbProfileLanding"_s);
    QVERIFY(landing);
    landing->setCurrentIndex(1);

    shell.choice(u"cmbDefaultLanguage"_s)->setCurrentIndex(2);

    QCOMPARE(tabs->tabText(tabs->indexOf(userPage)), u"User"_s);
    QCOMPARE(landing->count(), 2);
    QCOMPARE(landing->currentIndex(), 1);
    QCOMPARE(landing->itemText(1), form.Dictionary().GetMessage(u"xLenscmbHomePageItem2"_s));
}

QTEST_MAIN(TestScreenTexts)
#include "tst_shell_texts.moc"
