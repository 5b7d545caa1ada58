// Server actions of the demo browses, their answers of every kind, and the parameter forms whose buttons send
// the values back to server methods that check them.
#include "DemoConversation.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <set>

using namespace Qt::StringLiterals;
using namespace DemoConversation;

// Qt Test runs these slots in declaration order against one demo server and one signed-in REST
// client, so they share a session. A slot that ends the session or opens an editor therefore signs
// in again or closes the editor before it returns.
class TestDemoFeatureActions final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void actionLists_data();
    void actionLists();
    void answerKinds_data();
    void answerKinds();
    void detailsEditorCoversEveryItemKind();
    void dialogIsAcknowledgedByTheRepeat();
    void changedRecordsShowAfterRefresh();
    void runRejects_data();
    void runRejects();
    void detailsValues_data();
    void detailsValues();
    void backCancelsTheEditor();
    void approval_data();
    void approval();
    void dueDate();

private:
    // Sends GetBrowse for the named browse and reports true only when an answer arrives without an
    // error. RunExternalAction and RefreshBrowse name no browse, so each slot calls this first to
    // choose the browse they act on.
    bool open(const QString& browse);
    // Sends the action ID and the selected row keys as a JSON array of numbers. The server decides
    // the kind of answer, so callers downcast the result themselves.
    std::unique_ptr<TTarvikResult> run(const QString& action, const std::vector<qint64>& ids);
    // Returns marker texts instead of failing, so a QCOMPARE on the result shows whether the
    // browse, the record or only the value was wrong.
    QString text(const QString& browse, qint64 id, const QString& field);

    // Holds the started server. It is declared before m_client, so it is destroyed after the
    // client that refers to *m_running.server.
    RunningErp m_running;
    std::unique_ptr<Client> m_client;
};

namespace {

// Keeps the order of the keys; an empty vector becomes [] for actions that take no rows.
ordered_json Ids(const std::vector<qint64>& ids)
{
    // Starting from an explicit array makes an empty input serialise as [] rather than as a JSON
    // null.
    ordered_json array = ordered_json::array();
    for (const qint64 id : ids)
        array.push_back(id);
    return array;
}

// A small photo as the editor sends pictures: JPEG in Base64 lines of 76 characters.
std::string JpegValue()
{
    // A solid 40x30 image is enough to get valid JPEG bytes from QImage's encoder.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    // The buffer writes straight into jpeg, so the encoded bytes are there once save returns.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    const QByteArray base64 = jpeg.toBase64();
    QByteArray lines;
    // Every chunk but the first is preceded by CRLF, so no break trails the last one. A
    // 200-character Base64 text becomes chunks of 76, 76 and 48 characters joined by two CRLFs.
    for (qsizetype at = 0; at < base64.size(); at += 76)
        lines += (at > 0 ? "\r\n" : "") + base64.mid(at, 76);
    return lines.toStdString();
}

} // namespace

// Runs once before all slots, so the 300 demo rows and the sign-in are shared by every test below.
void TestDemoFeatureActions::initTestCase()
{
    DemoErpOptions options;
    options.rows = 300;
    QString error;
    m_running = start(options, &error);
    // QVERIFY2 shows start's error text when no server came up, and it ends the whole case before
    // any slot runs.
    QVERIFY2(m_running.server, qPrintable(error));
    m_client = std::make_unique<Client>(*m_running.server, TTALNLoginProtocol::tlpRest);
    QVERIFY(m_client->signIn(u"novak"_s, u"DEMO_FIRMA"_s));
}

bool TestDemoFeatureActions::open(const QString& browse)
{
    const auto result = m_client->expect<TTarvikResultBrowse>(u"GetBrowse"_s, browseParameters(browse, 5000));
    return result && !result->IsError;
}

std::unique_ptr<TTarvikResult> TestDemoFeatureActions::run(const QString& action, const std::vector<qint64>& ids)
{
    return m_client->call(u"RunExternalAction"_s, {{"ActionID", action.toStdString()}, {"SelectedRows", Ids(ids)}});
}

// Reopens the browse and refreshes it on every call, so the text reflects changes made by earlier
// actions.
QString TestDemoFeatureActions::text(const QString& browse, qint64 id, const QString& field)
{
    if (!open(browse))
        return u"<no browse>"_s;
    // An empty OrderBy reloads the rows in the server's own order.
    const auto result = m_client->expect<TTarvikResultBrowse>(u"RefreshBrowse"_s, {{"OrderBy", ""}});
    if (!result || !result->Result || !result->Result->QueryBrowse)
        return u"<no browse>"_s;
    const ResultTable& table = *result->Result->QueryBrowse;
    // Rows are matched by comparing the plain text of the ID column with the decimal form of id;
    // the first match wins.
    for (int row = 0; row < table.RecordCount(); ++row)
        if (table.PlainText(row, table.FieldByName(u"ID")) == QString::number(id))
            return table.PlainText(row, table.FieldByName(field));
    return u"<no record>"_s;
}

// Actions are listed in the server's order, joined by spaces, and the ParamHe values run parallel
// to them.
void TestDemoFeatureActions::actionLists_data()
{
    QTest::addColumn<QString>("browse");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("paramHe");
    QTest::newRow("organisations") << u"1"_s << u"ORG_UDAJE ORG_OVERIT ORG_KONTAKTY ORG_STATISTIKA"_s << u"1 1 1 0"_s;
    QTest::newRow("document approval") << u"tvw_SDDokladyKeSchvaleniMoje"_s << u"SD_SCHVALIT"_s << u"1"_s;
    QTest::newRow("absence approval") << u"tvw_VeskNepritomnostiSchval"_s << u"NEP_SCHVALIT"_s << u"1"_s;
    // An empty action list joins to an empty string, and QCOMPARE treats that as equal to the null
    // QString given here.
    QTest::newRow("received invoices have none") << u"134"_s << QString() << QString();
}

void TestDemoFeatureActions::actionLists()
{
    QFETCH(QString, browse);
    QFETCH(QString, actions);
    QFETCH(QString, paramHe);
    QVERIFY(open(browse));
    const auto result = m_client->expect<TTarvikResultDataSet>(u"GetBrowseActions"_s);
    QVERIFY(result && result->Result);
    QCOMPARE(column(*result->Result, u"ActionNameID").join(QLatin1Char(' ')), actions);
    QCOMPARE(column(*result->Result, u"ParamHe").join(QLatin1Char(' ')), paramHe);
    // Every action must come with a non-empty description.
    QCOMPARE(column(*result->Result, u"Description").count(QString()), 0);
    // Only the organisations browse is checked for an action of type ExternalProcedure.
    if (browse == u"1"_s)
        QVERIFY(column(*result->Result, u"ActionType").contains(u"ExternalProcedure"_s));
}

// Each row opens a browse, runs one action on the given keys and expects a data type and a result
// type. A record count of -1 skips the count check.
void TestDemoFeatureActions::answerKinds_data()
{
    QTest::addColumn<QString>("browse");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<TTarvikDataType>("dataType");
    QTest::addColumn<TTarvikResultType>("resultType");
    QTest::addColumn<int>("records"); // -1: not checked
    using enum TTarvikDataType;
    using enum TTarvikResultType;
    QTest::newRow("dataset with records") << u"1"_s << u"ORG_STATISTIKA"_s << QList<qint64>{} << tdtDataSet
                                          << trtResult << -1;
    // Two selected invoices must give exactly two records, whatever order the keys are sent in.
    QTest::newRow("dataset of the selection") << u"29"_s << u"FV_SOUHRN"_s << QList<qint64>{100002, 100000}
                                              << tdtDataSet << trtResult << 2;
    // The answer browse may show only contacts whose IDOrganizace is one of these ten keys.
    QTest::newRow("linked browse") << u"1"_s << u"ORG_KONTAKTY"_s
                                   << QList<qint64>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009} << tdtBrowse
                                   << trtResult << -1;
    QTest::newRow("relogin") << u"115"_s << u"KON_RELOGIN"_s << QList<qint64>{} << tdtBrowse << trtRelogin << -1;
    QTest::newRow("editor") << u"221"_s << u"AKT_SCHUZKA"_s << QList<qint64>{} << tdtEditor << trtResult << -1;
}

void TestDemoFeatureActions::answerKinds()
{
    QFETCH(QString, browse);
    QFETCH(QString, action);
    QFETCH(QList<qint64>, ids);
    QFETCH(TTarvikDataType, dataType);
    QFETCH(TTarvikResultType, resultType);
    QFETCH(int, records);
    QVERIFY(open(browse));
    // run takes a std::vector, so the QList from the data row is copied into one.
    const auto result = run(action, std::vector<qint64>(ids.begin(), ids.end()));
    QVERIFY(result);
    QVERIFY2(!result->IsError, qPrintable(result->ErrorMessage));
    QCOMPARE(result->DataType, dataType);
    QCOMPARE(result->ResultType, resultType);
    // Signing in again before returning keeps a session for the slots that follow.
    if (resultType == TTarvikResultType::trtRelogin) {
        // The session is over: the next call of the same hash is sent back to sign in as well.
        const auto next = m_client->call(u"GetBrowseActions"_s);
        QVERIFY(next && next->IsError);
        QCOMPARE(next->ResultType, TTarvikResultType::trtRelogin);
        QVERIFY(m_client->signIn(u"novak"_s, u"DEMO_FIRMA"_s));
        return;
    }
    // A data set answer must have records even when the row does not check their count.
    if (auto* dataSet = dynamic_cast<TTarvikResultDataSet*>(result.get())) {
        QVERIFY(dataSet->Result && dataSet->Result->RecordCount() > 0);
        if (records >= 0)
            QCOMPARE(dataSet->Result->RecordCount(), records);
    }
    // The relogin row also answers with tdtBrowse, but it has already returned, and the result
    // type test keeps only real linked browses.
    if (auto* linked = dynamic_cast<TTarvikResultBrowse*>(result.get()); linked && resultType == TTarvikResultType::trtResult) {
        QVERIFY(linked->Result && linked->Result->QueryBrowse);
        const QStringList owners = column(*linked->Result->QueryBrowse, u"IDOrganizace");
        QVERIFY(!owners.isEmpty());
        // A non-numeric owner converts to 0, which is not among the keys, so it fails the check.
        for (const QString& owner : owners)
            QVERIFY2(ids.contains(owner.toLongLong()), qPrintable(owner));
    }
}

// Opens the ORG_UDAJE editor for one organisation and checks that its items span types 0 to 9 and
// 12, with a value rule for several of the types.
void TestDemoFeatureActions::detailsEditorCoversEveryItemKind()
{
    QVERIFY(open(u"1"_s));
    const auto result = run(u"ORG_UDAJE"_s, {1000});
    auto* editor = dynamic_cast<TTarvikResultEditor*>(result.get());
    QVERIFY(editor && editor->Result);
    // A set collects the distinct item types, while a multiset keeps one entry per text item, so
    // four text items with limits -1, 0, 50 and 51 are expected.
    std::set<int> types;
    std::multiset<int> textLengths;
    for (const auto& item : editor->Result->Items) {
        types.insert(item->ItemType);
        if (item->ItemType == 0)
            textLengths.insert(item->TextMaxLength);
        // Items of type 1 must default to the number 2.5.
        if (item->ItemType == 1)
            QCOMPARE(item->DefaultNumber, 2.5);
        if (item->ItemType == 2)
            QVERIFY(item->Value.contains(QLatin1Char('.')));
        if (item->ItemType == 8)
            QVERIFY(item->Value.contains(QLatin1Char(':')));
        // A condition of type 9 needs at least two '=' signs, meaning at least two key=value
        // pairs.
        if (item->ItemType == 9)
            QVERIFY(item->Condition.count(QLatin1Char('=')) >= 2);
    }
    QCOMPARE(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}));
    QCOMPARE(textLengths, (std::multiset<int>{-1, 0, 50, 51}));
    std::multiset<int> modalResults;
    for (const auto& button : editor->Result->Buttons) {
        modalResults.insert(button->ModalResult);
        QVERIFY(!button->OnClick.isEmpty());
    }
    // Three buttons are expected, two with ModalResult 1 and one with 2, and each must carry an
    // OnClick.
    QCOMPARE(modalResults, (std::multiset<int>{1, 1, 2}));
    // RunExternalAction without arguments closes the open editor, as backCancelsTheEditor shows,
    // so later slots start with no editor open.
    QVERIFY(!m_client->call(u"RunExternalAction"_s)->IsError); // close it again
}

// The same action sent twice in a row is first a question and then its acknowledgement. After
// that, the cycle starts over.
void TestDemoFeatureActions::dialogIsAcknowledgedByTheRepeat()
{
    QVERIFY(open(u"115"_s));
    const auto dialog = run(u"KON_VIZITKA"_s, {5000, 5001});
    auto* shown = dynamic_cast<TTarvikResultDialog*>(dialog.get());
    QVERIFY(shown && shown->Result);
    // The message is checked for the digit 2, matching the two selected keys.
    QVERIFY(shown->Result->Msg.contains(u"2"_s));
    QVERIFY(!shown->Result->Buttons.empty());

    // Repeating the identical call answers the pending dialog and yields a plain tdtResult without
    // an error.
    const auto acknowledged = run(u"KON_VIZITKA"_s, {5000, 5001});
    QCOMPARE(acknowledged->DataType, TTarvikDataType::tdtResult);
    QVERIFY(!acknowledged->IsError);
    // Once acknowledged, the action runs anew.
    QCOMPARE(run(u"KON_VIZITKA"_s, {5000, 5001})->DataType, TTarvikDataType::tdtDialog);
    QVERIFY(!run(u"KON_VIZITKA"_s, {5000, 5001})->IsError);
}

void TestDemoFeatureActions::changedRecordsShowAfterRefresh()
{
    // The note must not carry the marker yet; otherwise the later startsWith checks would prove
    // nothing.
    QVERIFY(!text(u"1"_s, 1003, u"Poznamka"_s).contains(u"Ověřeno"_s));
    QVERIFY(open(u"1"_s));
    const auto result = run(u"ORG_OVERIT"_s, {1003, 1004});
    auto* empty = dynamic_cast<TTarvikResultDataSet*>(result.get());
    QVERIFY(empty && empty->Result);
    // The action changes records and answers with an empty data set rather than with the changed
    // rows.
    QCOMPARE(empty->Result->RecordCount(), 0);
    // text reopens and refreshes the browse, so the new notes are read from a fresh load.
    QVERIFY(text(u"1"_s, 1003, u"Poznamka"_s).startsWith(u"Ověřeno v obchodním rejstříku"_s));
    QVERIFY(text(u"1"_s, 1004, u"Poznamka"_s).startsWith(u"Ověřeno v obchodním rejstříku"_s));
}

// Each row sends the raw SelectedRows JSON and names a text the error must contain: the unknown
// action ID, the action's caption, or the offending key.
void TestDemoFeatureActions::runRejects_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown action") << u"ORG_SMAZAT"_s << QByteArray("[]") << u"ORG_SMAZAT"_s;
    QTest::newRow("records needed") << u"ORG_OVERIT"_s << QByteArray("[]") << u"Ověřit v obchodním rejstříku"_s;
    // This action takes no rows, so one selected key is rejected.
    QTest::newRow("records not taken") << u"ORG_STATISTIKA"_s << QByteArray("[1000]") << u"Statistika"_s;
    // One valid key and one unknown key fail the whole call, and the error names the unknown one.
    QTest::newRow("no such record") << u"ORG_OVERIT"_s << QByteArray("[1000, 999999]") << u"999999"_s;
    // Keys sent as JSON strings are rejected even for a record used elsewhere in these tests.
    QTest::newRow("keys as text") << u"ORG_OVERIT"_s << QByteArray("[\"1000\"]") << u"1000"_s;
}

void TestDemoFeatureActions::runRejects()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, rows);
    QFETCH(QString, named);
    QVERIFY(open(u"1"_s));
    // The request is built here rather than through run() so that strings and other raw JSON reach
    // the server unchanged.
    const auto result = m_client->call(u"RunExternalAction"_s, {{"ActionID", action.toStdString()},
                                                                {"SelectedRows", ordered_json::parse(rows.toStdString())}});
    QVERIFY(result && result->IsError);
    QVERIFY2(result->ErrorMessage.contains(named), qPrintable(result->ErrorMessage));
}

// The editor's values are sent as one JSON array in item order, and each row expects a data set, a
// browse, or an error quoting the bad value.
void TestDemoFeatureActions::detailsValues_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QString>("expected"); // "dataset", "browse", or a text the error must contain
    // The array holds four texts, an optional number, date, check, picture, date-time and choice:
    // ten values, or nine when number is empty because that item is left out. Passing "S", "navíc"
    // as the choice adds an eleventh value.
    const auto values = [&](const QByteArray& texts, const QByteArray& number, const QByteArray& date,
                            const QByteArray& check, const QByteArray& picture, const QByteArray& dateTime,
                            const QByteArray& choice) -> QByteArray {
        return "[" + texts + (number.isEmpty() ? QByteArray() : ", " + number) + ", " + date + ", " + check + ", "
               + picture + ", " + dateTime + ", " + choice + "]";
    };
    const QByteArray texts = R"("Tarvik", "Katalog", "Poznámka", "")";
    // The CRLFs are turned into JSON escape sequences, so the JSON string decodes back to the
    // line-broken Base64 text.
    const QByteArray picture = '"' + QByteArray::fromStdString(JpegValue()).replace("\r\n", "\\r\\n") + '"';
    // Dates are sent as year/day/month, so "2025/15/03" is accepted, while the swapped
    // "2025/03/15" below is rejected. The number uses a decimal comma.
    QTest::newRow("every value") << u"DemoUlozitUdaje"_s
                                 << values(texts, R"("2,5")", R"("2025/15/03")", R"("1")", picture,
                                           R"("2025/19/06 14:30")", R"("S")")
                                 << u"dataset"_s;
    // Null dates, an empty picture and the choice "99999" are accepted, unlike the choice "X"
    // below.
    QTest::newRow("number left empty, dates empty") << u"DemoUlozitUdaje"_s
                                                    << values(texts, {}, "null", R"("0")", R"("")", "null",
                                                              R"("99999")")
                                                    << u"dataset"_s;
    // DemoPrehledUdaju accepts a date with dots and a date-time holding only a time after a space,
    // and answers with a browse.
    QTest::newRow("date alone, time alone") << u"DemoPrehledUdaju"_s
                                            << values(texts, R"("3")", R"("2025.15.03")", R"("0")", R"("")",
                                                      R"(" 14:30")", R"("N")")
                                            << u"browse"_s;
    // The first text has 51 characters, one more than its limit of 50, and the error must quote
    // the whole text.
    QTest::newRow("51 characters in 50")
        << u"DemoUlozitUdaje"_s
        << values(R"("abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijX", "", "", "")", {}, "null", R"("0")",
                  R"("")", "null", R"("S")")
        << u"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijX"_s;
    QTest::newRow("day and month swapped") << u"DemoUlozitUdaje"_s
                                           << values(texts, {}, R"("2025/03/15")", R"("0")", R"("")", "null",
                                                     R"("S")")
                                           << u"2025/03/15"_s;
    QTest::newRow("bad time") << u"DemoUlozitUdaje"_s
                              << values(texts, {}, "null", R"("0")", R"("")", R"("2025/19/06 25:00")", R"("S")")
                              << u"25:00"_s;
    QTest::newRow("bad number") << u"DemoUlozitUdaje"_s
                                << values(texts, R"("2.5.1")", "null", R"("0")", R"("")", "null", R"("S")")
                                << u"2.5.1"_s;
    // The error quotes the rejected choice in „“ quotes.
    QTest::newRow("unknown choice") << u"DemoUlozitUdaje"_s
                                    << values(texts, {}, "null", R"("0")", R"("")", "null", R"("X")") << u"„X“"_s;
    // The check box accepts "0" and "1" in the rows above, but not "2".
    QTest::newRow("check box 2") << u"DemoUlozitUdaje"_s
                                 << values(texts, {}, "null", R"("2")", R"("")", "null", R"("S")") << u"„2“"_s;
    // A picture whose Base64 is not JPEG data is rejected, and the error quotes that value.
    QTest::newRow("not a JPEG") << u"DemoUlozitUdaje"_s
                                << values(texts, {}, "null", R"("0")", R"("iVBORw0KGgo=")", "null", R"("S")")
                                << u"iVBORw0KGgo="_s;
    QTest::newRow("one value too many") << u"DemoUlozitUdaje"_s
                                        << values(texts, R"("1")", "null", R"("0")", R"("")", "null",
                                                  R"("S", "navíc")")
                                        << u"navíc"_s;
    // An array of three values is far too short; the error must contain the given item text.
    QTest::newRow("values missing") << u"DemoUlozitUdaje"_s << QByteArray(R"(["Tarvik", "", ""])")
                                    << u"Interní text"_s;
    // A JSON object instead of an array is rejected outright.
    QTest::newRow("no values array") << u"DemoUlozitUdaje"_s << QByteArray("{}") << u"Údaje organizace"_s;
}

void TestDemoFeatureActions::detailsValues()
{
    QFETCH(QString, method);
    QFETCH(QByteArray, values);
    QFETCH(QString, expected);
    QVERIFY(open(u"1"_s));
    // The save methods answer only an open editor, so the form is opened for two organisations
    // before every row.
    QCOMPARE(run(u"ORG_UDAJE"_s, {1000, 1001})->DataType, TTarvikDataType::tdtEditor);
    // The parameters object stays empty; the values go in the third argument.
    const auto result = m_client->call(method, ordered_json::object(), ordered_json::parse(values.toStdString()));
    QVERIFY(result);
    if (expected == u"dataset"_s || expected == u"browse"_s) {
        QVERIFY2(!result->IsError, qPrintable(result->ErrorMessage));
        QCOMPARE(result->DataType, expected == u"dataset"_s ? TTarvikDataType::tdtDataSet : TTarvikDataType::tdtBrowse);
        // A successful save answers with at least eight records.
        if (auto* dataSet = dynamic_cast<TTarvikResultDataSet*>(result.get()))
            QVERIFY(dataSet->Result && dataSet->Result->RecordCount() >= 8);
        // The overview browse lists exactly the two organisations the editor was opened for.
        if (auto* browse = dynamic_cast<TTarvikResultBrowse*>(result.get()))
            QCOMPARE(column(*browse->Result->QueryBrowse, u"ID"), (QStringList{u"1000"_s, u"1001"_s}));
    } else {
        QVERIFY(result->IsError);
        QVERIFY2(result->ErrorMessage.contains(expected), qPrintable(result->ErrorMessage));
    }
}

void TestDemoFeatureActions::backCancelsTheEditor()
{
    QVERIFY(open(u"1"_s));
    QCOMPARE(run(u"ORG_UDAJE"_s, {1000})->DataType, TTarvikDataType::tdtEditor);
    // A RunExternalAction call without arguments leaves the editor and answers with a plain
    // tdtResult.
    const auto cancelled = m_client->call(u"RunExternalAction"_s);
    QCOMPARE(cancelled->DataType, TTarvikDataType::tdtResult);
    QVERIFY(!cancelled->IsError);
    // A save that arrives after the editor closed is rejected with an error containing "není
    // otevřen".
    const auto late = m_client->call(u"DemoUlozitUdaje"_s, ordered_json::object(),
                                     ordered_json::parse(R"(["a", "", "", "", null, "0", "", null, "S"])"));
    QVERIFY(late->IsError);
    QVERIFY2(late->ErrorMessage.contains(u"není otevřen"_s), qPrintable(late->ErrorMessage));
}

// Values are status, reason and note. The state column holds the document's state after an
// accepted row, or the text a rejection must contain.
void TestDemoFeatureActions::approval_data()
{
    QTest::addColumn<qint64>("document");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QString>("state"); // the document's state afterwards, or a text the error must contain
    QTest::addColumn<bool>("accepted");
    // Each row uses its own document, so an accepted row cannot change what a later row finds.
    QTest::newRow("approve") << qint64(70001) << QByteArray(R"(["S", "S2", "jen do limitu"])") << u"Schváleno"_s
                             << true;
    QTest::newRow("reject") << qint64(70002) << QByteArray(R"(["Z", "Z3", ""])") << u"Zamítnuto"_s << true;
    // Z1 belongs to status Z, so pairing it with status S is rejected, and the error names Z1.
    QTest::newRow("reason of another status") << qint64(70003) << QByteArray(R"(["S", "Z1", ""])") << u"Z1"_s
                                              << false;
    QTest::newRow("no status") << qint64(70004) << QByteArray(R"(["99999", "99999", ""])") << u"rozhodnutí"_s
                               << false;
    QTest::newRow("unknown reason") << qint64(70005) << QByteArray(R"(["V", "V9", ""])") << u"V9"_s << false;
}

void TestDemoFeatureActions::approval()
{
    QFETCH(qint64, document);
    QFETCH(QByteArray, values);
    QFETCH(QString, state);
    QFETCH(bool, accepted);
    const QString browse = u"tvw_SDDokladyKeSchvaleniMoje"_s;
    QVERIFY(open(browse));
    // The approval form is opened for the one document before its values are sent.
    const auto form = run(u"SD_SCHVALIT"_s, {document});
    auto* editor = dynamic_cast<TTarvikResultEditor*>(form.get());
    QVERIFY(editor && editor->Result->Items.size() >= 2);
    // Statuses are one character; each reason's key starts with the key of its status.
    QVERIFY(editor->Result->Items[0]->Condition.startsWith(u"S="_s));
    QVERIFY(editor->Result->Items[1]->Condition.contains(u"Z1="_s));

    const auto result = m_client->call(u"DemoPotvrditSchvaleni"_s, ordered_json::object(),
                                       ordered_json::parse(values.toStdString()));
    // Acceptance is read only from the error flag.
    QCOMPARE(!result->IsError, accepted);
    if (accepted) {
        QCOMPARE(result->DataType, TTarvikDataType::tdtDataSet);
        QCOMPARE(text(browse, document, u"Stav"_s), state);
    } else {
        QVERIFY2(result->ErrorMessage.contains(state), qPrintable(result->ErrorMessage));
        // A rejection must leave the document in the state "Ke schválení".
        QCOMPARE(text(browse, document, u"Stav"_s), u"Ke schválení"_s);
    }
}

// A due date in the past is refused and the error shows it as d.M.yyyy. A later date is saved and
// shown both in the answer browse and after a refresh.
void TestDemoFeatureActions::dueDate()
{
    QVERIFY(open(u"29"_s));
    QCOMPARE(run(u"FV_SPLATNOST"_s, {100004})->DataType, TTarvikDataType::tdtEditor);
    const auto past = m_client->call(u"DemoZmenitSplatnost"_s, ordered_json::object(),
                                     ordered_json::parse(R"(["2020/01/01", "D"])"));
    QVERIFY(past->IsError);
    QVERIFY2(past->ErrorMessage.contains(u"1.1.2020"_s), qPrintable(past->ErrorMessage));

    // The editor is opened again before the second submission.
    QCOMPARE(run(u"FV_SPLATNOST"_s, {100004})->DataType, TTarvikDataType::tdtEditor);
    // The date is in year/day/month order like the other editors, so "2025/30/07" is shown as
    // 30.7.2025.
    const auto changed = m_client->call(u"DemoZmenitSplatnost"_s, ordered_json::object(),
                                        ordered_json::parse(R"(["2025/30/07", "0.1", "D"])"));
    auto* browse = dynamic_cast<TTarvikResultBrowse*>(changed.get());
    QVERIFY2(browse && browse->Result && browse->Result->QueryBrowse, qPrintable(changed->ErrorMessage));
    QCOMPARE(column(*browse->Result->QueryBrowse, u"DatumSplatnosti"), QStringList{u"30.7.2025"_s});
    // Reading the value through text() shows that the change is stored, not only echoed in the
    // answer.
    QCOMPARE(text(u"29"_s, 100004, u"DatumSplatnosti"_s), u"30.7.2025"_s);
}

// Generates main(), which runs the slots above in declaration order.
QTEST_MAIN(TestDemoFeatureActions)
#include "tst_demo_features_actions.moc"
