/*
 * Tests the parameter editor a server action can answer with, both through pure helpers and
 * through whole forms. Data-driven tests check how choice lines are split and how picture sizes
 * are scaled. Most other tests open the organisation details form from ticked records, fill rows
 * by index, and press a button through the fixture. They then read the sent values as the array
 * recorded for the button's method, indexed by Sent, so they depend on the demo form's item order.
 * Further tests cover the select screen, the approval rule linking two lists, Back and Esc
 * cancelling, the keyboard, a form that opens a browse, and malformed forms fed through the
 * transport.
 */
#include "actions/EditorValues.h"
#include "actions/TAkce.h"
#include "actions/TEditorRow.h"
#include "actions/TEditorScreen.h"
#include "actions/TTALNPluginApproval.h"
#include "ActionsFixture.h"
#include "browse/BrowseScreens.h"
#include "browse/TBrowseLinkedScreen.h"
#include "browse/TBrowseScreen.h"
#include "browse/TSelectScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "BrowseReplies.h"
#include "session/TSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The values of the "Údaje organizace" form as the server receives them: one element per item that yields
// one.
enum Sent
{
    // Indices into the sent array in form order. SentCount, 10, is the array's length when every
    // item yields a value.
    Short,
    Catalogue,
    Note,
    Internal,
    Discount,
    Contract,
    ByMail,
    Photo,
    Visit,
    Priority,
    SentCount
};

// A compact dump in insertion order, so literal JSON strings compare exactly.
QString json(const ordered_json& AValue)
{
    return QString::fromStdString(AValue.dump());
}

} // namespace

// The parameter editor: the rows each item type gets, the values sent and their checks, pictures, choice
// lists and the approval rule, the keyboard, and Back cancelling the form.
class EditorTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The Czech locale is set so expected texts such as 2,5 and 31.12.2017 use the locale's
    // decimal comma and day.month.year order.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }
    void choices_data();
    void choices();
    void pictureSize_data();
    void pictureSize();
    void rowKinds();
    void sentValues_data();
    void sentValues();
    void badValuesReportedOnce();
    void pictures_data();
    void pictures();
    void choiceThroughTheSelectScreen();
    void approval();
    void backCancels_data();
    void backCancels();
    void keyboard();
    void browseForm();
    void hostileForms_data();
    void hostileForms();

private:
    TFormMain& form() { return m_fixture.form(); }
    SignedInWindow& session() { return m_fixture.session(); }
    TEditorScreen* editor() { return m_fixture.editor(); }
    // "Údaje organizace" for the first two organisations.
    void openDetailsForm()
    {
        m_fixture.openAgenda(u"Organizace"_s);
        m_fixture.tick({1, 2});
        m_fixture.runAction(u"Upravit údaje organizace"_s);
        QCOMPARE(session().activePage(), u"TabItemEditor"_s);
    }
    // The values last sent with a form button.
    ordered_json sent(const QString& AMethod) { return m_fixture.calls(AMethod).last().responseData; }
    ActionsFixture m_fixture;
};

void EditorTest::choices_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");
    // Each line is split at its first equals sign into key and text. A line without one, or one
    // that starts with it, is both key and text.
    QTest::newRow("key and text") << u"A=Approve\nR=Reject"_s << QStringList{u"A"_s, u"R"_s}
                                  << QStringList{u"Approve"_s, u"Reject"_s};
    QTest::newRow("no equals sign") << u"Praha"_s << QStringList{u"Praha"_s} << QStringList{u"Praha"_s};
    QTest::newRow("equals sign first") << u"=5"_s << QStringList{u"=5"_s} << QStringList{u"=5"_s};
    QTest::newRow("first equals sign splits") << u"K=a=b"_s << QStringList{u"K"_s} << QStringList{u"a=b"_s};
    // Empty lines are dropped, and CR LF counts as a line break like LF.
    QTest::newRow("empty lines and CR LF")
        << u"\r\nA=Ano\r\n\r\nN=Ne\r\n"_s << QStringList{u"A"_s, u"N"_s} << QStringList{u"Ano"_s, u"Ne"_s};
    QTest::newRow("nothing") << QString() << QStringList{} << QStringList{};
}

void EditorTest::choices()
{
    QFETCH(QString, condition);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);
    QStringList gotKeys, gotTexts;
    for (const auto& choice : EditorValues::ParseChoices(condition)) {
        gotKeys << choice.key;
        gotTexts << choice.text;
    }
    QCOMPARE(gotKeys, keys);
    QCOMPARE(gotTexts, texts);
}

void EditorTest::pictureSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("sent");
    // The longer side is brought down to 600 and the other side scaled in proportion, so 1200x800
    // halves to 600x400. Sizes already within 600 are kept.
    QTest::newRow("landscape") << QSize(1200, 800) << QSize(600, 400);
    QTest::newRow("portrait") << QSize(800, 1200) << QSize(400, 600);
    QTest::newRow("within 600") << QSize(500, 300) << QSize(500, 300);
    QTest::newRow("600 square") << QSize(600, 600) << QSize(600, 600);
    // 1200x5 halves to 2.5 and 1200x3 halves to 1.5. Rounding half to even gives 2 in both cases.
    QTest::newRow("a half rounds to even, down") << QSize(1200, 5) << QSize(600, 2);
    QTest::newRow("a half rounds to even, up") << QSize(1200, 3) << QSize(600, 2);
    // The factor 600/601 applies to both sides, giving 600x600.
    QTest::newRow("square above 600") << QSize(601, 601) << QSize(600, 600);
}

void EditorTest::pictureSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, sent);
    QCOMPARE(EditorValues::SentPictureSize(picture), sent);
}

void EditorTest::rowKinds()
{
    openDetailsForm();
    QVERIFY(!form().Session().MenuAction); // the action runs until the form ends
    QCOMPARE(editor()->lblEditorTitle()->text(), u"Údaje organizace"_s);
    const auto& rows = editor()->Rows();
    // The form yields fourteen rows. The four of type 0 differ only in TextMaxLength.
    QCOMPARE(int(rows.size()), 14);
    QList<int> tags;
    for (const TEditorRow* row : rows)
        tags << row->Tag();
    // A row's Tag is its item type. Here it runs 1 to 9 once each after the text rows, then 12.
    QCOMPARE(tags, (QList<int>{0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}));

    // "TextMaxLength" 50 is a one-line edit; 51, 0 and -1 are memos. Both wait for a tap before they take
    // typing.
    QVERIFY(rows[0]->Edit && !rows[0]->Memo);
    QCOMPARE(rows[0]->Edit->text(), u"Tarvik Demo"_s);
    QCOMPARE(rows[0]->Edit->maxLength(), 50);
    for (int index : {1, 2, 3})
        QVERIFY2(rows[index]->Memo && !rows[index]->Edit, qPrintable(QString::number(index)));
    QCOMPARE(rows[2]->Memo->toPlainText(), u"Ověřit kontaktní údaje."_s);
    // The memo starts read-only. A click on its viewport, the tap described above, makes it
    // editable.
    QVERIFY(rows[1]->Memo->isReadOnly());
    QTest::mouseClick(rows[1]->Memo->viewport(), Qt::LeftButton);
    QVERIFY(!rows[1]->Memo->isReadOnly());

    QCOMPARE(rows[4]->Edit->text(), u"2,5"_s); // "DefaultNumber" with the locale's decimal separator
    QVERIFY(
        EditorValues::ParseDate(rows[5]->Date->Text()).has_value()); // the date part of a date-time "Value"
    QVERIFY(!rows[6]->Check->isChecked());
    QCOMPARE(rows[7]->Note->text(), u"Parametr typu Tarvik číselník není podporovaný."_s);
    QCOMPARE(rows[8]->Note->text(), u"Parametr typu Definovaný přehled není podporovaný."_s);
    // The picture row starts without an image and has a file button to fill it.
    QVERIFY(rows[9]->Picture && rows[9]->Picture->Image().isNull() && rows[9]->FileButton);
    QVERIFY(rows[10]->Note->text().startsWith(u"Změny se zapíší"_s));
    QCOMPARE(rows[11]->Edit->text(), u"14:30"_s);
    QVERIFY(EditorValues::ParseDate(rows[11]->Date->Text()).has_value());
    QCOMPARE(rows[12]->Combo->count(), 3);
    QCOMPARE(rows[12]->Combo->currentText(), u"Nízká"_s);
    // The type-12 row gets none of the input or note widgets.
    QVERIFY(!rows[13]->Edit && !rows[13]->Memo && !rows[13]->Combo && !rows[13]->Note);

    // Buttons with "ModalResult" 1 only: "Storno" (2) is left to Back.
    QStringList buttons;
    for (const QToolButton* button : editor()->Buttons())
        buttons << button->accessibleName();
    QCOMPARE(buttons, (QStringList{u"Uložit"_s, u"Přehled"_s}));

    // Every field a user reaches is announced by its caption.
    QCOMPARE(rows[0]->Edit->accessibleName(), u"Zkrácený název (nejvýše 50 znaků)"_s);
    QCOMPARE(rows[11]->Edit->accessibleName(), u"Příští návštěva, čas"_s);
    QCOMPARE(rows[12]->SelectButton->accessibleName(), u"Priorita: vybrat ze seznamu"_s);
    // Every focusable control visible in the editor needs an accessible name, except scroll bars
    // and scroll-area viewports. A failure names the control's objectName.
    for (const QWidget* control : editor()->findChildren<QWidget*>()) {
        if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(editor()) &&
            !qobject_cast<const QScrollBar*>(control) && control->objectName() != u"qt_scrollarea_viewport"_s)
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
}

void EditorTest::sentValues_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("visitDate");
    QTest::addColumn<QString>("visitTime");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("sentDate");
    QTest::addColumn<QString>("sentVisit");
    QTest::addColumn<QString>("sentDiscount"); // none: no element

    // Dates go out as year.day.month, so 31.12.2017 becomes "2017.31.12". A date-time joins its
    // halves with a space and zero-pads, so 5.6.2026 with 14:30 gives "2026.05.06 14:30".
    QTest::newRow("date as year, day, month; both halves")
        << u"31.12.2017"_s << u"5.6.2026"_s << u"14:30"_s << u"2,5"_s << uR"("2017.31.12")"_s
        << uR"("2026.05.06 14:30")"_s << uR"("2,5")"_s;
    // A missing half keeps the space: a date alone ends with it and a time alone starts with it.
    QTest::newRow("date alone ends with a space")
        << u"1.2.2026"_s << u"5.6.2026"_s << QString() << u"0,05"_s << uR"("2026.01.02")"_s
        << uR"("2026.05.06 ")"_s << uR"("0,05")"_s;
    QTest::newRow("time alone starts with a space, number cleared")
        << u"1.2.2026"_s << QString() << u"9:05"_s << QString() << uR"("2026.01.02")"_s << uR"(" 09:05")"_s
        << QString();
    // Without a date, Contract and Visit are sent as JSON null rather than as strings.
    QTest::newRow("no date, no date-time")
        << QString() << QString() << QString() << u"1"_s << u"null"_s << u"null"_s << uR"("1")"_s;
}

void EditorTest::sentValues()
{
    QFETCH(QString, date);
    QFETCH(QString, visitDate);
    QFETCH(QString, visitTime);
    QFETCH(QString, discount);
    QFETCH(QString, sentDate);
    QFETCH(QString, sentVisit);
    QFETCH(QString, sentDiscount);

    openDetailsForm();
    const auto& rows = editor()->Rows();
    // Rows are set by their index in the demo form: 2 note, 4 discount, 5 contract date, 6 by
    // mail, 11 visit date and time, 12 priority.
    rows[2]->Memo->setPlainText(u"Poznámka z formuláře"_s);
    rows[4]->Edit->setText(discount);
    rows[5]->Date->SetText(date);
    rows[6]->Check->setChecked(true);
    rows[11]->Date->Edit()->setText(visitDate);
    rows[11]->Edit->setText(visitTime);
    rows[12]->Combo->setCurrentIndex(2);
    m_fixture.send(u"Uložit"_s);

    // Valid values must not raise any check box.
    QCOMPARE(m_fixture.takeChecks(), QStringList());
    ordered_json values = sent(u"DemoUlozitUdaje"_s);
    QVERIFY(values.is_array());
    if (sentDiscount.isEmpty()) {
        // The cleared number sends nothing: the later elements move up by one.
        values.insert(values.begin() + Discount, "(none)");
    }
    QCOMPARE(int(values.size()), int(SentCount));
    QCOMPARE(json(values[Short]), uR"("Tarvik Demo")"_s);
    QCOMPARE(json(values[Note]), uR"("Poznámka z formuláře")"_s);
    if (!sentDiscount.isEmpty())
        QCOMPARE(json(values[Discount]), sentDiscount);
    QCOMPARE(json(values[Contract]), sentDate);
    QCOMPARE(json(values[ByMail]), uR"("1")"_s);
    // Photo is an empty string when no picture was chosen.
    QCOMPARE(json(values[Photo]), uR"("")"_s);
    QCOMPARE(json(values[Visit]), sentVisit);
    // The priority at index 2 is sent by its key, V, not by its text.
    QCOMPARE(json(values[Priority]), uR"("V")"_s);
    // The button's call carries only the version; the values travel in responseData.
    QCOMPARE(json(m_fixture.calls(u"DemoUlozitUdaje"_s).last().parameters), uR"({"Version":"1.0"})"_s);

    // An ExternalProcedure whose form answered a dataset with records: shown as a linked browse.
    QCOMPARE(session().takeError(), QString());
    QCOMPARE(session().activePage(), u"TabItemBrowseLinked"_s);
    QCOMPARE(form().Find<TBrowseLinkedScreen>()->ListViewBrowseLinked()->LabelBrowseText(),
             u"Upravit údaje organizace"_s);
    // Back from it: the browse with its actions, the form and its history entry gone.
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    // Back restores the browse's action list from BackupMenuAction.
    QCOMPARE(form().Session().MenuAction, form().Session().BackupMenuAction);
    QVERIFY(m_fixture.list()->EditMode()); // the ticks stay for the next action; Back leaves them first
    // The first of these Backs leaves edit mode and the second returns to the agenda tiles.
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(session().activePage(), u"TabItemAgendas"_s);
}

void EditorTest::badValuesReportedOnce()
{
    openDetailsForm();
    const auto& rows = editor()->Rows();
    // 1e309 overflows a double, 31.2.2024 is not a real date, and 25:99 is not a time.
    rows[4]->Edit->setText(u"1e309"_s);
    rows[5]->Date->SetText(u"31.2.2024"_s);
    rows[11]->Edit->setText(u"25:99"_s);
    m_fixture.send(u"Uložit"_s);
    // Each bad value gives one check message, in row order.
    QCOMPARE(m_fixture.takeChecks(), (QStringList{u"Nesprávný formát čísla."_s, u"Nesprávný formát datumu."_s,
                                                  u"Nesprávný formát času."_s}));
    QVERIFY(m_fixture.calls(u"DemoUlozitUdaje"_s).isEmpty()); // nothing sent
    QCOMPARE(session().activePage(), u"TabItemEditor"_s);
    QCOMPARE(form().focusWidget(), static_cast<QWidget*>(rows[11]->Edit)); // the last bad field

    // Typed, the number field takes only digits and the decimal separators.
    rows[4]->Edit->clear();
    // The field waits for a tap before it takes typing, so it is made writable directly.
    rows[4]->Edit->setReadOnly(false);
    QTest::keyClicks(rows[4]->Edit, u"1e5,5x"_s);
    // From "1e5,5x" the e and the x are dropped, leaving "15,5".
    QCOMPARE(rows[4]->Edit->text(), u"15,5"_s);
}

void EditorTest::pictures_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("sentSize");
    QTest::newRow("scaled to 600 wide") << QSize(1200, 800) << QSize(600, 400);
    QTest::newRow("unscaled") << QSize(500, 300) << QSize(500, 300);
}

void EditorTest::pictures()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, sentSize);
    // A real PNG of the row's size and a file that is not an image are written to a temporary
    // directory, which is removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"photo.png"_s);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(file));
    const QString garbage = dir.filePath(u"broken.jpg"_s);
    QFile broken(garbage);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    openDetailsForm();
    // The first type-6 row is the picture row.
    TEditorRow* row = m_fixture.rows(6).front();
    // A file that does not decode is refused with its name, and the field stays empty.
    QVERIFY(!TAkce::LoadPicture(form().Context(), row->Picture, garbage));
    QVERIFY(row->Picture->Image().isNull());
    // The refusal appears in a box named MessageEditorPicture, and its text contains the file
    // name.
    QMessageBox* box = session().shell().openBox(u"MessageEditorPicture"_s);
    QVERIFY(box && box->text().contains(u"broken.jpg"_s));
    box->close();

    // The file button opens a picture dialog; the picked file goes into the field.
    QTest::mouseClick(row->FileButton, Qt::LeftButton);
    // The dialog is found by the object name TAkce gives it, then accepted with the file selected.
    auto* dialog = form().findChild<QFileDialog*>(TAkce::FileDialogName);
    QVERIFY(dialog && dialog->isVisible());
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();
    // Loading may finish after accept() returns, so QTRY waits for the image size to arrive.
    QTRY_COMPARE(row->Picture->Image().size(), picture);

    m_fixture.send(u"Uložit"_s);
    // Photo holds base64 JPEG text broken into CR LF lines of 76 characters. The last line is not
    // empty and holds at most 76.
    const QString text = QString::fromStdString(sent(u"DemoUlozitUdaje"_s)[Photo].get<std::string>());
    const QStringList lines = text.split(u"\r\n"_s);
    QVERIFY(lines.size() > 1);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QCOMPARE(lines[i].size(), 76);
    QVERIFY(!lines.last().isEmpty() && lines.last().size() <= 76);
    QImage decoded;
    // With the line breaks removed, the text must decode to a JPEG of the scaled size, e.g.
    // 600x400 for a 1200x800 picture.
    QVERIFY(decoded.loadFromData(QByteArray::fromBase64(QString(text).remove(u"\r\n"_s).toLatin1()), "JPG"));
    QCOMPARE(decoded.size(), sentSize);
    QCOMPARE(session().takeError(), QString());
}

void EditorTest::choiceThroughTheSelectScreen()
{
    openDetailsForm();
    // The first type-9 row is the priority choice list.
    TEditorRow* row = m_fixture.rows(9).front();
    QTest::mouseClick(row->SelectButton, Qt::LeftButton);
    QCOMPARE(session().activePage(), u"TabItemSelect"_s);
    QListWidget* list = form().Find<TSelectScreen>()->lvSelect()->Rows();
    QCOMPARE(list->count(), 3);
    // The select screen lists the three choices and starts on the first.
    QCOMPARE(list->currentRow(), 0);
    // Tapping the second entry returns to the editor and sets the combo to it, and the combo's key
    // S is what gets sent.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(session().activePage(), u"TabItemEditor"_s);
    QCOMPARE(row->Combo->currentText(), u"Střední"_s);
    m_fixture.send(u"Uložit"_s);
    QCOMPARE(json(sent(u"DemoUlozitUdaje"_s)[Priority]), uR"("S")"_s);
}

void EditorTest::approval()
{
    m_fixture.openAgenda(u"Doklady ke schválení"_s);
    const qint64 id = m_fixture.idOf(1);
    m_fixture.tick({1});
    m_fixture.runAction(u"Schválit nebo zamítnout"_s);
    QCOMPARE(session().activePage(), u"TabItemEditor"_s);
    // The approval rule holds the two type-9 rows: the first is the status list, the second the
    // reason list.
    TTALNPluginApproval* rule = editor()->TALNPluginApproval();
    const QList<TEditorRow*> lists = m_fixture.rows(9);
    QCOMPARE(rule->FStatusCombo(), lists[0]->Combo);
    QCOMPARE(rule->FReasonCombo(), lists[1]->Combo);
    const auto reasons = [&lists] {
        QStringList keys;
        for (int i = 0; i < lists[1]->Combo->count(); ++i)
            keys << lists[1]->Combo->itemData(i).toString();
        return keys;
    };
    // The status list starts at its second entry, and the reasons follow the status chosen.
    QCOMPARE(lists[0]->Combo->currentText(), u"Zamítnout"_s);
    QCOMPARE(reasons(), (QStringList{u"Z1"_s, u"Z2"_s, u"Z3"_s}));
    // Choosing status index 0 replaces the reasons with S1 and S2, and Bez připomínek becomes
    // current.
    lists[0]->Combo->setCurrentIndex(0);
    QCOMPARE(reasons(), (QStringList{u"S1"_s, u"S2"_s}));
    QCOMPARE(lists[1]->Combo->currentText(), u"Bez připomínek"_s);
    m_fixture.rows(0).front()->Memo->setPlainText(u"v pořádku"_s); // at most 200 characters: a memo

    m_fixture.send(u"Potvrdit"_s);
    // Sent as status key, reason key and memo text, in form order.
    QCOMPARE(json(sent(u"DemoPotvrditSchvaleni"_s)), uR"(["S","S1","v pořádku"])"_s);
    QCOMPARE(session().takeError(), QString());
    // The document is approved and the refreshed browse shows it.
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    QCOMPARE(session().transport().Methods().last(), u"RefreshBrowse"_s);
    const TBrowseTable& table = m_fixture.list()->MemTable();
    bool shown = false;
    // The record is found by key over the whole table, so its position after the refresh does not
    // matter. Its note is the reason's text, a colon and the memo.
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        if (m_fixture.idOf(recNo) == id)
            shown = table.PlainText(recNo, table.FindField(u"Poznamka")) == u"Bez připomínek: v pořádku"_s;
    }
    QVERIFY(shown);
    QCOMPARE(form().Session().MenuAction, form().Session().BackupMenuAction);
}

void EditorTest::backCancels_data()
{
    QTest::addColumn<bool>("fromDetail");
    QTest::addColumn<bool>("escape");
    // Cancelling is checked from the browse with the Back button and from the detail with Esc.
    QTest::newRow("from the browse, Back button") << false << false;
    QTest::newRow("from the detail, Esc") << true << true;
}

void EditorTest::backCancels()
{
    QFETCH(bool, fromDetail);
    QFETCH(bool, escape);
    m_fixture.openAgenda(u"Organizace"_s);
    const auto actions = form().Session().MenuAction;
    const QList<QWidget*> history = form().Stack();
    if (fromDetail) {
        m_fixture.browse()->ListViewBrowse1LVItemClick(1);
        m_fixture.runAction(u"Upravit údaje organizace"_s, true);
    } else {
        m_fixture.tick({1});
        m_fixture.runAction(u"Upravit údaje organizace"_s);
    }
    QCOMPARE(session().activePage(), u"TabItemEditor"_s);
    // Counted before cancelling, because cancelling must add exactly one more call.
    const int runs = int(m_fixture.calls(u"RunExternalAction"_s).size());
    if (escape) {
        QApplication::setActiveWindow(&form());
        // Esc goes to the focused widget, or to the form when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form(), Qt::Key_Escape);
    } else {
        QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    }
    SignedInWindow::settle();
    const QList<KorvexCall> calls = m_fixture.calls(u"RunExternalAction"_s);
    QCOMPARE(int(calls.size()), runs + 1);
    QCOMPARE(json(calls.last().parameters), uR"({"Version":"1.0"})"_s);
    QCOMPARE(json(calls.last().responseData), u"{}"_s);
    QCOMPARE(session().takeError(), QString());
    // Below the editor, and below the detail it was opened from.
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    // The stack matches the one saved before the detail was opened, so both the editor and the
    // detail are gone.
    QCOMPARE(form().Stack(), history);
    QCOMPARE(form().Session().MenuAction, actions);
}

void EditorTest::keyboard()
{
    openDetailsForm();
    QApplication::setActiveWindow(&form());
    const auto& rows = editor()->Rows();
    // The first row takes focus once the editor shows, and having been reached by keyboard it is
    // editable at once.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rows[0]->Edit));
    QVERIFY(!rows[0]->Edit->isReadOnly()); // reached from the keyboard, it takes typing
    QTest::keyClick(rows[0]->Edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rows[1]->Memo));
    QVERIFY(!rows[1]->Memo->isReadOnly());
    // Three Tabs from row 1 pass rows 2 and 3 and land on the number field in row 4.
    QTest::keyClick(rows[1]->Memo, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rows[4]->Edit));
    QTest::keyClick(rows[4]->Edit, Qt::Key_Return); // Enter moves on
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rows[5]->Date->Edit()));
    rows[5]->Date->Edit()->setText(u"3.4.2026"_s); // typed dates are taken as well as picked ones
    QTest::keyClick(rows[5]->Date->Edit(), Qt::Key_Return, Qt::ControlModifier); // Ctrl+Enter sends
    SignedInWindow::settle();
    QCOMPARE(m_fixture.calls(u"DemoUlozitUdaje"_s).size(), 1);
    // The typed 3.4.2026 is sent as year.day.month, "2026.03.04".
    QCOMPARE(json(sent(u"DemoUlozitUdaje"_s)[Contract]), uR"("2026.03.04")"_s);
}

void EditorTest::browseForm()
{
    // This agenda tile opens an editor directly instead of a browse.
    session().tap(u"lbAgendas"_s, u"Hledání faktur"_s);
    QCOMPARE(session().activePage(), u"TabItemEditor"_s);
    QCOMPARE(editor()->lblEditorTitle()->text(), u"Hledání faktur vydaných"_s);
    m_fixture.send(u"Hledat"_s);
    QCOMPARE(session().takeError(), QString());
    // Hledat calls GetBrowseSpecial with only the version, and its answer is shown as a normal
    // browse.
    QCOMPARE(json(m_fixture.calls(u"GetBrowseSpecial"_s).last().parameters), uR"({"Version":"1.0"})"_s);
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    QVERIFY(m_fixture.list()->MemTable().RecordCount() > 0);
    QVERIFY(!m_fixture.calls(u"GetBrowseActions"_s).isEmpty()); // the browse's own actions were asked for
}

void EditorTest::hostileForms_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QByteArray>("answer"); // of the form's button
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("values");

    // The possible answers to the form's button: an empty dataset, another editor, or a dialog.
    TTarvikResultDataSet empty(BrowseReplies::Texts({u"Hotovo"_s}, {}));
    TTarvikResultEditor another;
    another.Result->Caption = u"Druhý formulář"_s;
    TTarvikResultDialog dialog;
    dialog.Result->Msg = u"Hotovo jinak."_s;
    // values is the length of the sent array. It is 0 for no items, 500 for 500 items, and 0 for
    // three items of the unknown type 42.
    QTest::newRow("no items") << 0 << 0 << QString() << BrowseReplies::Reply(empty) << QString() << 0;
    QTest::newRow("500 items") << 500 << 0 << QString() << BrowseReplies::Reply(empty) << QString() << 500;
    QTest::newRow("unknown type") << 3 << 42 << QString() << BrowseReplies::Reply(empty) << QString() << 0;
    QTest::newRow("empty choice lines")
        << 1 << 9 << u"\n\n"_s << BrowseReplies::Reply(empty) << QString() << 1;
    // An editor answered with another editor is not shown. Its caption is reported with "Editor: "
    // in front.
    QTest::newRow("editor answering an editor")
        << 1 << 3 << QString() << BrowseReplies::Reply(another) << u"Editor: Druhý formulář"_s << 1;
    QTest::newRow("dialog answer") << 1 << 3 << QString() << BrowseReplies::Reply(dialog)
                                   << u"Hotovo jinak."_s << 1;
}

void EditorTest::hostileForms()
{
    QFETCH(int, items);
    QFETCH(int, type);
    QFETCH(QString, condition);
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    QFETCH(int, values);

    // A form built here becomes the answer to RunExternalAction. It has items of one type with
    // TextMaxLength 20 and the same condition, plus a single OK button with ModalResult 1 that
    // calls TestPotvrdit.
    TTarvikResultEditor sentForm;
    sentForm.Result->Caption = u"Zkouška"_s;
    for (int i = 0; i < items; ++i) {
        auto item = std::make_shared<TEditorItemUserParameters>();
        item->ItemType = type;
        item->Description = u"Položka %1"_s.arg(i + 1);
        item->TextMaxLength = 20;
        item->Condition = condition;
        sentForm.Result->Items.push_back(item);
    }
    auto button = std::make_shared<TEditorButton>();
    button->Caption = u"OK"_s;
    button->ModalResult = 1;
    button->OnClick = u"TestPotvrdit"_s;
    sentForm.Result->Buttons.push_back(button);
    // Both answers are set before the action runs, so the action and the form's button receive
    // them.
    session().transport().Answer(u"RunExternalAction"_s, BrowseReplies::Reply(sentForm));
    session().transport().Answer(u"TestPotvrdit"_s, answer);

    m_fixture.openAgenda(u"Organizace"_s);
    m_fixture.tick({1});
    m_fixture.runAction(u"Upravit údaje organizace"_s);
    QCOMPARE(session().activePage(), u"TabItemEditor"_s);
    QCOMPARE(int(editor()->Rows().size()), items);
    m_fixture.send(u"OK"_s);
    // No hostile form may raise check boxes.
    QCOMPARE(m_fixture.takeChecks(), QStringList());
    // The first TestPotvrdit call carries the values the form sent.
    QCOMPARE(int(m_fixture.calls(u"TestPotvrdit"_s).first().responseData.size()), values);
    QCOMPARE(session().takeError(), error);
    if (!error.isEmpty()) {
        // The editor is left with the message; the dialog is acknowledged with the same request without data.
        QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
        // Only the dialog answer is followed by an acknowledgement, whose last TestPotvrdit call
        // carries empty data.
        if (error == u"Hotovo jinak."_s)
            QCOMPARE(json(m_fixture.calls(u"TestPotvrdit"_s).last().responseData), u"{}"_s);
    }
}

QTEST_MAIN(EditorTest)
#include "tst_editor.moc"
