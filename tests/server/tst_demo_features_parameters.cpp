// The ERP system parameters of a demo session: reading them, changing the list ones through the server's
// question, and the two dates with their own formats.
#include "DemoConversation.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace DemoConversation;

// Starts one demo server with 200 rows and a signed-in client. Every check reads the single record
// of GetSystemParameters; changeRoundTrip adds a second session to show that parameters are kept
// per session.
class TestDemoFeatureParameters final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twelveParameters();
    void changeRoundTrip_data();
    void changeRoundTrip();
    void changeRejectsAWrongPick_data();
    void changeRejectsAWrongPick();
    void dates_data();
    void dates();

private:
    // Reads one field through the given client, so either session can be queried. If there is not
    // exactly one record, it returns a marker that makes the comparison fail visibly.
    QString parameter(Client& client, const QString& name);

    RunningErp m_running;
    std::unique_ptr<Client> m_client;
};

void TestDemoFeatureParameters::initTestCase()
{
    DemoErpOptions options;
    options.rows = 200;
    QString error;
    m_running = start(options, &error);
    QVERIFY2(m_running.server, qPrintable(error));
    m_client = std::make_unique<Client>(*m_running.server, TTALNLoginProtocol::tlpRest);
    QVERIFY(m_client->signIn(u"novak"_s, u"DEMO_FIRMA"_s));
}

QString TestDemoFeatureParameters::parameter(Client& client, const QString& name)
{
    const auto result = client.expect<TTarvikResultDataSet>(u"GetSystemParameters"_s);
    if (!result || !result->Result || result->Result->RecordCount() != 1)
        return u"<no parameters>"_s;
    // The cursor is placed on the only record before AsString reads the field by name.
    result->Result->First();
    return result->Result->AsString(name);
}

void TestDemoFeatureParameters::twelveParameters()
{
    const auto result = m_client->expect<TTarvikResultDataSet>(u"GetSystemParameters"_s);
    QVERIFY(result && result->Result);
    const ResultTable& table = *result->Result;
    QCOMPARE(table.RecordCount(), 1);
    const QStringList names = {u"Period"_s, u"Center"_s, u"AccountingDocumentType"_s, u"CashOffice"_s,
                               u"DateOfTPV"_s, u"PayrollPeriod"_s, u"ActivityCategory"_s, u"CustomsParameters"_s,
                               u"CashReceiptsLine"_s, u"AssetsDate"_s, u"IntrastatReportingUnit"_s, u"MailBox"_s};
    // Exactly these twelve fields are allowed, and each must have a non-empty value.
    QCOMPARE(table.fieldCount(), names.size());
    for (const QString& name : names) {
        QVERIFY2(table.FindField(name) >= 0, qPrintable(name));
        QVERIFY2(!table.PlainText(0, table.FindField(name)).isEmpty(), qPrintable(name));
    }
}

// DateOfTPV and AssetsDate are left out because they are set through SetDateOfTPV and
// SetAssetsDate, and ChangeDateOfTPV rejects a pick.
void TestDemoFeatureParameters::changeRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"Period", "Center", "AccountingDocumentType", "CashOffice", "PayrollPeriod",
                             "ActivityCategory", "CustomsParameters", "CashReceiptsLine", "IntrastatReportingUnit",
                             "MailBox"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDemoFeatureParameters::changeRoundTrip()
{
    QFETCH(QString, name);
    const QString before = parameter(*m_client, name);

    // Without a row, Change<name> answers with a trtRequest browse of the choices; sending one of
    // its rows back makes the change.
    const auto question = m_client->expect<TTarvikResultBrowse>(u"Change"_s + name);
    QVERIFY(question && question->Result && question->Result->QueryBrowse);
    QCOMPARE(question->ResultType, TTarvikResultType::trtRequest);
    const ResultTable& choices = *question->Result->QueryBrowse;
    QVERIFY(choices.RecordCount() >= 2);
    // The choice that is not the current value.
    int pick = 1;
    while (pick <= choices.RecordCount() && choices.PlainText(pick - 1, choices.FieldByName(u"Nazev")) == before)
        ++pick;
    // The test fails when every choice equals the current value.
    QVERIFY(pick <= choices.RecordCount());
    const QString chosen = choices.PlainText(pick - 1, choices.FieldByName(u"Nazev"));

    // The chosen row is sent as the response, and the server answers with a string.
    const auto confirmed = m_client->expect<TTarvikResultString>(u"Change"_s + name, ordered_json::object(),
                                                                 question->GetRow(pick));
    QVERIFY(confirmed && !confirmed->IsError);
    QCOMPARE(parameter(*m_client, name), chosen);

    // Another session keeps its own parameters.
    Client other(*m_running.server, TTALNLoginProtocol::tlpRest);
    // A fresh sign-in must still see the value from before the change.
    QVERIFY(other.signIn(u"novak"_s, u"DEMO_FIRMA"_s));
    QCOMPARE(parameter(other, name), before);
}

// Each row sends a raw response array to a Change method and names a text the error must contain.
void TestDemoFeatureParameters::changeRejectsAWrongPick_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("named");
    QTest::newRow("no such choice") << u"ChangePeriod"_s << QByteArray(R"([{"ID":"77","Nazev":"2077"}])") << u"77"_s;
    QTest::newRow("row of another list") << u"ChangeCenter"_s << QByteArray(R"([{"ID":"1","Nazev":"2023"}])")
                                         << u"2023"_s;
    // Two rows are rejected even though each has an ID, and the error names that field.
    QTest::newRow("two rows") << u"ChangeMailBox"_s << QByteArray(R"([{"ID":"1"},{"ID":"2"}])") << u"ID"_s;
    // A date parameter cannot be picked from a list, and the error points to SetDateOfTPV.
    QTest::newRow("a date is not picked") << u"ChangeDateOfTPV"_s << QByteArray(R"([{"ID":"1"}])")
                                          << u"SetDateOfTPV"_s;
}

void TestDemoFeatureParameters::changeRejectsAWrongPick()
{
    QFETCH(QString, method);
    QFETCH(QByteArray, response);
    QFETCH(QString, named);
    // Period is read before and after every row, including rows aimed at other parameters, to show
    // that a rejection changes nothing.
    const QString before = parameter(*m_client, u"Period"_s);
    const auto result = m_client->call(method, ordered_json::object(), ordered_json::parse(response.toStdString()));
    QVERIFY(result);
    QVERIFY(result->IsError);
    QVERIFY2(result->ErrorMessage.contains(named), qPrintable(result->ErrorMessage));
    QCOMPARE(parameter(*m_client, u"Period"_s), before);
}

// DateTPV accepts d-M-yyyy only without leading zeros, and AssetsDate only dd-MM-yyyy with them.
// Accepted dates are shown as d.M.yyyy, for example 05-03-2017 becomes 5.3.2017.
void TestDemoFeatureParameters::dates_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown"); // the value afterwards; empty when the date is refused
    QTest::newRow("TPV d-m-yyyy") << u"SetDateOfTPV"_s << u"DateTPV"_s << u"5-3-2017"_s << u"5.3.2017"_s;
    QTest::newRow("TPV two digits") << u"SetDateOfTPV"_s << u"DateTPV"_s << u"15-11-2024"_s << u"15.11.2024"_s;
    QTest::newRow("TPV leading zeros") << u"SetDateOfTPV"_s << u"DateTPV"_s << u"05-03-2017"_s << QString();
    // Such rows fail because February 2017 has no 30th day, even though the format fits.
    QTest::newRow("TPV no such day") << u"SetDateOfTPV"_s << u"DateTPV"_s << u"30-2-2017"_s << QString();
    QTest::newRow("TPV year first") << u"SetDateOfTPV"_s << u"DateTPV"_s << u"2017-3-5"_s << QString();
    QTest::newRow("assets dd-mm-yyyy") << u"SetAssetsDate"_s << u"AssetsDate"_s << u"05-03-2017"_s << u"5.3.2017"_s;
    QTest::newRow("assets without zeros") << u"SetAssetsDate"_s << u"AssetsDate"_s << u"5-3-2017"_s << QString();
    QTest::newRow("assets dots") << u"SetAssetsDate"_s << u"AssetsDate"_s << u"05.03.2017"_s << QString();
    QTest::newRow("assets empty") << u"SetAssetsDate"_s << u"AssetsDate"_s << QString() << QString();
}

void TestDemoFeatureParameters::dates()
{
    QFETCH(QString, method);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    // The method decides which parameter is read before and after the call.
    const QString name = method == u"SetDateOfTPV"_s ? u"DateOfTPV"_s : u"AssetsDate"_s;
    const QString before = parameter(*m_client, name);
    // The date goes in the parameters object under the key of its method.
    const auto result = m_client->call(method, {{key.toStdString(), value.toStdString()}});
    auto* answer = dynamic_cast<TTarvikResultBoolean*>(result.get());
    QVERIFY(answer);
    // The boolean answer is true exactly when the date is accepted, and the error flag is its
    // opposite.
    QCOMPARE(answer->Result, !shown.isEmpty());
    QCOMPARE(answer->IsError, shown.isEmpty());
    if (shown.isEmpty())
        QVERIFY2(answer->ErrorMessage.contains(u"„"_s + value + u"“"_s), qPrintable(answer->ErrorMessage));
    // A refused date leaves the parameter as it was before the call.
    QCOMPARE(parameter(*m_client, name), shown.isEmpty() ? before : shown);
}

QTEST_MAIN(TestDemoFeatureParameters)
#include "tst_demo_features_parameters.moc"
