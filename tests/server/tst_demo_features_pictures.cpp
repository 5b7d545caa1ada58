// Icons, graphs and the about picture of the demo server, asked for the way the client asks.
#include "DemoConversation.h"

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace DemoConversation;

// Every slot shares one demo server, started once here with options.rows set to 400, and one REST
// client signed in as novak to DEMO_FIRMA. Icon and graph calls therefore all run in that one
// session, and a database name left out of a call falls back to DEMO_FIRMA.
class TestDemoFeaturePictures final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconsDecodeAndDiffer();
    void iconErrors_data();
    void iconErrors();
    void graphSize_data();
    void graphSize();
    void graphRejectsNonsense_data();
    void graphRejectsNonsense();
    void graphFilterChangesPicture();
    void graphAsksForARecordFirst();
    void aboutPicture();

private:
    // Asks for a stream answer and returns null both when expect gives nothing and when the server
    // reports an error, so callers check a single pointer. A response, when given, is passed to
    // expect as the answer to a question the server asked first.
    std::unique_ptr<TTarvikResultStream> picture(const QString& method, const ordered_json& parameters,
                                                 std::optional<ordered_json> response = std::nullopt);

    RunningErp m_running;
    std::unique_ptr<Client> m_client;
};

void TestDemoFeaturePictures::initTestCase()
{
    DemoErpOptions options;
    options.rows = 400;
    QString error;
    m_running = start(options, &error);
    QVERIFY2(m_running.server, qPrintable(error));
    m_client = std::make_unique<Client>(*m_running.server, TTALNLoginProtocol::tlpRest);
    QVERIFY(m_client->signIn(u"novak"_s, u"DEMO_FIRMA"_s));
}

std::unique_ptr<TTarvikResultStream> TestDemoFeaturePictures::picture(const QString& method,
                                                                      const ordered_json& parameters,
                                                                      std::optional<ordered_json> response)
{
    auto result = m_client->expect<TTarvikResultStream>(method, parameters, std::move(response));
    if (result && result->IsError)
        return nullptr;
    return result;
}

void TestDemoFeaturePictures::iconsDecodeAndDiffer()
{
    // Builds version 2.0 parameters and adds DatabaseName only for a non-null name. A failed call
    // yields an empty array, which then fails the PNG signature check below instead of
    // dereferencing null.
    const auto icon = [&](const char* id, const char* database) {
        ordered_json parameters = {{"Version", "2.0"}, {"IconID", id}};
        if (database != nullptr)
            parameters["DatabaseName"] = database;
        const auto result = picture(u"GetIcon"_s, parameters);
        return result ? result->Result : QByteArray();
    };
    const QList<QByteArray> icons = {icon("1", "DEMO_FIRMA"), icon("1", "DEMO_SK"), icon("21", "DEMO_FIRMA"),
                                     icon("31", "ARCHIV_2019")};
    for (const QByteArray& png : icons) {
        // "\x89PNG" is the start of the PNG file signature. The signature check alone would accept
        // a truncated file, so the bytes must also decode into a non-null QImage.
        QVERIFY(png.startsWith("\x89PNG"));
        QVERIFY(!QImage::fromData(png, "PNG").isNull());
    }
    // Compares every pair once, since j starts after i: with four icons that is six comparisons.
    // This proves that icon 1 differs between DEMO_FIRMA and DEMO_SK, and that it differs from
    // icons 21 and 31.
    for (qsizetype i = 0; i < icons.size(); ++i)
        for (qsizetype j = i + 1; j < icons.size(); ++j)
            QVERIFY2(icons[i] != icons[j], qPrintable(u"icons %1 and %2 are the same"_s.arg(i).arg(j)));
    // Without a database name the session's database is meant; the same icon comes back the same.
    QCOMPARE(icon("1", nullptr), icons[0]);
    // A second explicit request for the same icon must match the first, so the answer is stable
    // across calls and not only equal to the session default.
    QCOMPARE(icon("1", "DEMO_FIRMA"), icons[0]);
}

void TestDemoFeaturePictures::iconErrors_data()
{
    QTest::addColumn<QString>("iconId");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("named");
    // The named column holds the text the error message must contain: the rejected id, the literal
    // Ikona when the id is empty, or the unknown database name.
    QTest::newRow("unknown id") << u"999"_s << u"DEMO_FIRMA"_s << u"999"_s;
    QTest::newRow("not a number") << u"abc"_s << u"DEMO_FIRMA"_s << u"abc"_s;
    QTest::newRow("no id") << QString() << u"DEMO_FIRMA"_s << u"Ikona"_s;
    QTest::newRow("unknown database") << u"1"_s << u"NEEXISTUJE"_s << u"NEEXISTUJE"_s;
}

void TestDemoFeaturePictures::iconErrors()
{
    QFETCH(QString, iconId);
    QFETCH(QString, database);
    QFETCH(QString, named);
    // Uses call rather than picture, because picture turns an error into null and the error text
    // would be lost.
    const auto result = m_client->call(u"GetIcon"_s, {{"Version", "2.0"}, {"IconID", iconId.toStdString()},
                                                      {"DatabaseName", database.toStdString()}});
    QVERIFY(result);
    QVERIFY(result->IsError);
    QVERIFY2(result->ErrorMessage.contains(named), qPrintable(result->ErrorMessage));
}

void TestDemoFeaturePictures::graphSize_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("bars 1600x1200") << u"1"_s << u"1600"_s << u"1200"_s << QSize(1600, 1200);
    QTest::newRow("pie 1200x600") << u"2"_s << u"1200"_s << u"600"_s << QSize(1200, 600);
    // "1234,5" with a decimal comma is read as 1234.5 and is expected to come back 1235 pixels
    // wide.
    QTest::newRow("line, decimal comma") << u"8"_s << u"1234,5"_s << u"300"_s << QSize(1235, 300);
    QTest::newRow("tiny") << u"3"_s << u"3"_s << u"2"_s << QSize(3, 2);
    // 8000x2000 is expected as 4000x1000: both sides are halved, so the 4:1 shape stays.
    QTest::newRow("too large keeps shape") << u"1"_s << u"8000"_s << u"2000"_s << QSize(4000, 1000);
}

void TestDemoFeaturePictures::graphSize()
{
    QFETCH(QString, graph);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QSize, expected);
    // Every size row uses filter "0", the same filter that graphFilterChangesPicture uses for the
    // unfiltered picture.
    const auto result = picture(u"GetGraph"_s, {{"IDGraph", graph.toStdString()}, {"IDFilter", "0"},
                                                {"X", x.toStdString()}, {"Y", y.toStdString()}});
    QVERIFY(result);
    const QImage image = QImage::fromData(result->Result, "PNG");
    QCOMPARE(image.size(), expected);
}

void TestDemoFeaturePictures::graphRejectsNonsense_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("named");
    // Y is fixed at 600 for every row, so only the graph, the filter or the width can be at fault.
    // Filter "Q" is refused for graph 6, while filter "S" is accepted for it below.
    QTest::newRow("zero width") << u"1"_s << u"0"_s << u"0"_s << u"0"_s;
    QTest::newRow("negative width") << u"1"_s << u"0"_s << u"-5"_s << u"-5"_s;
    QTest::newRow("width not a number") << u"1"_s << u"0"_s << u"wide"_s << u"wide"_s;
    QTest::newRow("unknown graph") << u"99"_s << u"0"_s << u"800"_s << u"99"_s;
    QTest::newRow("unknown filter") << u"6"_s << u"Q"_s << u"800"_s << u"Q"_s;
}

void TestDemoFeaturePictures::graphRejectsNonsense()
{
    QFETCH(QString, graph);
    QFETCH(QString, filter);
    QFETCH(QString, x);
    QFETCH(QString, named);
    const auto result = m_client->call(u"GetGraph"_s, {{"IDGraph", graph.toStdString()},
                                                       {"IDFilter", filter.toStdString()},
                                                       {"X", x.toStdString()}, {"Y", "600"}});
    QVERIFY(result);
    QVERIFY(result->IsError);
    QVERIFY2(result->ErrorMessage.contains(named), qPrintable(result->ErrorMessage));
}

void TestDemoFeaturePictures::graphFilterChangesPicture()
{
    // Draws graph 6 at 800x600 under two filters. Both pictures must decode, and they must differ,
    // so the filter has to reach the drawing.
    const auto graph = [&](const char* filter) {
        const auto result = picture(u"GetGraph"_s, {{"IDGraph", "6"}, {"IDFilter", filter}, {"X", "800"}, {"Y", "600"}});
        return result ? result->Result : QByteArray();
    };
    const QByteArray all = graph("0");
    const QByteArray approved = graph("S");
    QVERIFY(!QImage::fromData(all, "PNG").isNull());
    QVERIFY(!QImage::fromData(approved, "PNG").isNull());
    QVERIFY(all != approved);
}

void TestDemoFeaturePictures::graphAsksForARecordFirst()
{
    const ordered_json parameters = {{"IDGraph", "7"}, {"IDFilter", "0"}, {"X", "1000"}, {"Y", "500"}};
    // Graph 7 first answers with a browse request (trtRequest) listing records instead of a
    // picture. The same parameters are then sent again together with the chosen row.
    const auto question = m_client->expect<TTarvikResultBrowse>(u"GetGraph"_s, parameters);
    QVERIFY(question);
    QCOMPARE(question->ResultType, TTarvikResultType::trtRequest);
    QVERIFY(question->Result && question->Result->QueryBrowse);
    // The record count is checked before a row is taken from the browse.
    QVERIFY(question->Result->QueryBrowse->RecordCount() >= 3);

    const auto drawn = picture(u"GetGraph"_s, parameters, question->GetRow(3));
    QVERIFY(drawn);
    QCOMPARE(QImage::fromData(drawn->Result, "PNG").size(), QSize(1000, 500));

    // Answering the question with ID 424242 must be refused, and that ID must appear in the error
    // message.
    const auto stranger = m_client->call(u"GetGraph"_s, parameters, ordered_json::array({ordered_json{{"ID", "424242"}}}));
    QVERIFY(stranger && stranger->IsError);
    QVERIFY2(stranger->ErrorMessage.contains(u"424242"_s), qPrintable(stranger->ErrorMessage));
}

void TestDemoFeaturePictures::aboutPicture()
{
    // About takes an empty parameter object.
    const auto about = picture(u"About"_s, ordered_json::object());
    QVERIFY(about);
    QVERIFY(!QImage::fromData(about->Result, "PNG").isNull());
}

QTEST_MAIN(TestDemoFeaturePictures)
#include "tst_demo_features_pictures.moc"
