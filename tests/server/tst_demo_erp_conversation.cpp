// Whole conversations with the demo ERP through the demo server, over REST and over TCP, decoded by the
// client's own connection: sign-in, databases, translations, the main tree, browses with their limit,
// preselect and order, the special browses that ask first, datascopes, and lost sessions.
#include "DemoConversation.h"
#include "erp/DemoBrowseQuery.h"
#include "erp/DemoBrowseWriter.h"
#include "erp/DemoErpData.h"
#include "storage/BuiltInTexts.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace DemoConversation;

// Each test slot has a _data companion, most of them giving a "rest" and a "tcp" row, so every
// conversation runs over both transports. All tests share one server started in initTestCase,
// except reloginAfterExpiry, which starts a short-lived one of its own.
class TestDemoErpConversation final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void signInChain_data();
    void signInChain();
    void databasesByUser_data();
    void databasesByUser();
    void translatedText_data();
    void translatedText();
    void mainTree_data();
    void mainTree();
    void everyAgendaOpens_data();
    void everyAgendaOpens();
    void smartValues_data();
    void smartValues();
    void recordLimitAndPreselect_data();
    void recordLimitAndPreselect();
    void orderBy_data();
    void orderBy();
    void refreshBrowse_data();
    void refreshBrowse();
    void specialBrowseForm_data();
    void specialBrowseForm();
    void specialBrowseQuestion_data();
    void specialBrowseQuestion();
    void datascopeLevels_data();
    void datascopeLevels();
    void reloginAfterExpiry_data();
    void reloginAfterExpiry();
    void preparedRowsWriteSameBytes_data();
    void preparedRowsWriteSameBytes();

private:
    void addTransports();
    // Uses QFETCH for "protocol", so it may be called only from a test whose data function adds
    // that column.
    [[nodiscard]] Client signedIn(const QString& user = u"novak"_s, const QString& database = u"DEMO_FIRMA"_s);

    // Shared by every test; sessions opened by one test stay on the server for the ones after it.
    RunningErp m_running;
    // Kept so that reloginAfterExpiry can copy these options and change only the rows and the
    // timeout.
    DemoErpOptions m_options;
};

namespace {

// Row count of the generated data. The invoice browse "29" is expected to hold exactly this many
// records in recordLimitAndPreselect and orderBy.
constexpr int InvoiceRows = 2500;

} // namespace

void TestDemoErpConversation::initTestCase()
{
    m_options.seed = 7;
    m_options.rows = InvoiceRows;
    // This version string is searched for in the raw GetUserInfo text in signInChain.
    m_options.userInfoVersion = u"2025.2"_s;
    QString error;
    m_running = start(m_options, &error);
    // A failed start aborts the test case here; every later test dereferences m_running.server
    // without a check.
    QVERIFY2(m_running.server, qPrintable(error));
}

void TestDemoErpConversation::cleanupTestCase()
{
    if (m_running.server)
        m_running.server->Stop();
}

// Two data rows, one per transport, for tests that vary nothing else.
void TestDemoErpConversation::addTransports()
{
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::newRow("rest") << TTALNLoginProtocol::tlpRest;
    QTest::newRow("tcp") << TTALNLoginProtocol::tlpDataSnap;
}

Client TestDemoErpConversation::signedIn(const QString& user, const QString& database)
{
    QFETCH(TTALNLoginProtocol, protocol);
    Client client(*m_running.server, protocol);
    // A failed sign-in only warns, so the test fails at its first check of an answer instead of
    // here.
    if (!client.signIn(user, database))
        qWarning("signing in %s to %s failed", qPrintable(user), qPrintable(database));
    return client;
}

void TestDemoErpConversation::signInChain_data() { addTransports(); }

void TestDemoErpConversation::signInChain()
{
    QFETCH(TTALNLoginProtocol, protocol);
    Client client(*m_running.server, protocol);
    auto login = client.expect<TTarvikResultString>(u"Login"_s, {{"Domain", ""}, {"Username", "novak"},
                                                                 {"Password", "demo"}, {"PluginSysName", "KorvexTarvikLens"}});
    QVERIFY(login && !login->IsError);
    // The hash must be at least 16 characters long.
    QVERIFY(login->Result.size() >= 16);
    client.hash = login->Result;

    auto databases = client.expect<TTarvikResultDataSet>(u"GetDatabases"_s,
                                                         {{"Domain", ""}, {"Username", "novak"}, {"PluginSysName", "KorvexTarvikLens"},
                                                          {"Platform", "Linux"}, {"DeviceToken", ""}, {"DeviceID", ""}});
    QVERIFY(databases && databases->Result);
    // The databases are listed in a fixed order, and IkonId counts up from 1 in that same order.
    QCOMPARE(column(*databases->Result, u"SysName"), (QStringList{u"DEMO_FIRMA"_s, u"DEMO_SK"_s, u"ARCHIV_2019"_s}));
    QCOMPARE(column(*databases->Result, u"IkonId"), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(column(*databases->Result, u"PubName").first(), u"Demo Firma s.r.o."_s);

    auto opened = client.expect<TTarvikResultBoolean>(u"ChangeDatabase"_s, {{"DatabaseName", "DEMO_SK"}});
    QVERIFY(opened && !opened->IsError && opened->Result);

    // A second connection that shares nothing with the client but the hash still reaches the
    // session, so the session is identified by the hash alone. It returns the raw JSON text so
    // that the text itself can be searched.
    const JsonText raw = [&] {
        KorvexConnection connection;
        connection.LoginProtocol = protocol;
        connection.LoginHost = m_running.server->host();
        connection.LoginPort = QString::number(protocol == TTALNLoginProtocol::tlpRest ? m_running.server->restPort()
                                                                                       : m_running.server->tcpPort());
        return connection.KorvexExecute(client.hash, u"GetUserInfo"_s, ordered_json{{"Version", "1.0"}});
    }();
    // A plain text search, which relies on the answer being written without spaces around the
    // colon.
    QVERIFY(std::string(raw.text()).find("\"Version\":\"2025.2\"") != std::string::npos);
    auto info = TTarvikResultDataSet::CreateFromJSON(raw);
    QVERIFY(info->Result);
    info->Result->First();
    QCOMPARE(info->Result->AsString(u"Nazev"), u"UzivJazyk"_s);
    QCOMPARE(info->Result->AsString(u"Hodnota"), u"1"_s);

    auto logout = client.expect<TTarvikResultBoolean>(u"Logout"_s);
    QVERIFY(logout && logout->Result);
    // After Logout the old hash gives an error of type trtRelogin rather than an ordinary error.
    auto after = client.call(u"GetMainTree"_s);
    QVERIFY(after->IsError);
    QCOMPARE(after->ResultType, TTarvikResultType::trtRelogin);
}

void TestDemoErpConversation::databasesByUser_data()
{
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("listed"); // empty: Boolean false with an error
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("outcome"); // "open", "dialog" or "error"
    for (const auto& [name, protocol] : {std::pair{"rest", TTALNLoginProtocol::tlpRest}, std::pair{"tcp", TTALNLoginProtocol::tlpDataSnap}}) {
        const QString n = QString::fromLatin1(name);
        QTest::newRow(qPrintable(n + u" locked database"_s))
            << protocol << u"novak"_s << QStringList{u"DEMO_FIRMA"_s, u"DEMO_SK"_s, u"ARCHIV_2019"_s} << u"ARCHIV_2019"_s << u"dialog"_s;
        QTest::newRow(qPrintable(n + u" one database"_s))
            << protocol << u"svobodova"_s << QStringList{u"DEMO_FIRMA"_s} << u"DEMO_FIRMA"_s << u"open"_s;
        QTest::newRow(qPrintable(n + u" fixed database, none listed"_s))
            << protocol << u"host"_s << QStringList{} << u"DEMO_FIRMA"_s << u"open"_s;
        QTest::newRow(qPrintable(n + u" no database at all"_s))
            << protocol << u"nikdo"_s << QStringList{} << u"DEMO_FIRMA"_s << u"error"_s;
        QTest::newRow(qPrintable(n + u" database of someone else"_s))
            << protocol << u"svobodova"_s << QStringList{u"DEMO_FIRMA"_s} << u"DEMO_SK"_s << u"error"_s;
        QTest::newRow(qPrintable(n + u" unknown database"_s))
            << protocol << u"novak"_s << QStringList{u"DEMO_FIRMA"_s, u"DEMO_SK"_s, u"ARCHIV_2019"_s} << u"NENI"_s << u"error"_s;
    }
}

void TestDemoErpConversation::databasesByUser()
{
    QFETCH(TTALNLoginProtocol, protocol);
    QFETCH(QString, user);
    QFETCH(QStringList, listed);
    QFETCH(QString, open);
    QFETCH(QString, outcome);
    Client client(*m_running.server, protocol);
    // Login is sent without Domain or PluginSysName; the server must accept that.
    auto login = client.expect<TTarvikResultString>(u"Login"_s, {{"Username", user.toStdString()}, {"Password", "demo"}});
    QVERIFY(login && !login->IsError);
    client.hash = login->Result;

    auto databases = client.call(u"GetDatabases"_s, {{"Username", user.toStdString()}});
    // A user with no list gets a false Boolean, and its error text names the user.
    if (listed.isEmpty()) {
        auto refused = dynamic_cast<TTarvikResultBoolean*>(databases.get());
        QVERIFY(refused);
        QVERIFY(!refused->Result);
        QVERIFY(refused->IsError && refused->ErrorMessage.contains(user));
    } else {
        auto list = dynamic_cast<TTarvikResultDataSet*>(databases.get());
        QVERIFY(list && list->Result);
        QCOMPARE(column(*list->Result, u"SysName"), listed);
    }

    auto changed = client.call(u"ChangeDatabase"_s, {{"DatabaseName", open.toStdString()}});
    if (outcome == u"dialog"_s) {
        auto dialog = dynamic_cast<TTarvikResultDialog*>(changed.get());
        QVERIFY(dialog && dialog->Result);
        QVERIFY(dialog->Result->Msg.contains(u"zamčena"_s));
        // The locked database answers with a dialog of exactly one button, not with a Boolean.
        QCOMPARE(dialog->Result->Buttons.size(), std::size_t(1));
    } else if (outcome == u"open"_s) {
        auto opened = dynamic_cast<TTarvikResultBoolean*>(changed.get());
        QVERIFY(opened && !opened->IsError && opened->Result);
        auto tree = client.expect<TTarvikResultDataSet>(u"GetMainTree"_s);
        QVERIFY(tree && tree->Result && tree->Result->RecordCount() > 0);
    } else {
        QVERIFY(changed->IsError);
        QVERIFY(!changed->ErrorMessage.isEmpty());
        // Refusals that are not about the session keep the type trtResult, so the client does not
        // ask for a new login.
        QCOMPARE(changed->ResultType, TTarvikResultType::trtResult);
    }
}

void TestDemoErpConversation::translatedText_data()
{
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expected"); // translation of xLensProfily; empty: a Boolean true (no texts)
    // Looks up the Slovak text of xLensProfily in the built-in table. If the key were missing, the
    // slovak row would get an empty expected value and take the Boolean branch instead.
    const auto textOf = [](const BuiltInTexts::Table& table) {
        for (const auto& row : table)
            if (row.key == u"xLensProfily")
                return row.text.toString();
        return QString();
    };
    for (const auto& [name, protocol] : {std::pair{"rest", TTALNLoginProtocol::tlpRest}, std::pair{"tcp", TTALNLoginProtocol::tlpDataSnap}}) {
        const QString n = QString::fromLatin1(name);
        QTest::newRow(qPrintable(n + u" english"_s)) << protocol << u"smith"_s << u"Profiles"_s;
        QTest::newRow(qPrintable(n + u" slovak"_s)) << protocol << u"kovac"_s << textOf(BuiltInTexts::Slovak());
        // An empty expectation means the user's language needs no texts and the answer is a true
        // Boolean.
        QTest::newRow(qPrintable(n + u" czech"_s)) << protocol << u"novak"_s << QString();
    }
}

void TestDemoErpConversation::translatedText()
{
    QFETCH(QString, user);
    QFETCH(QString, expected);
    Client client = signedIn(user, u"DEMO_FIRMA"_s);
    // Three keys are sent; the unknown third key is left out of the answer, which is why exactly
    // two rows are expected below.
    auto answer = client.call(u"GetTranslatedText"_s,
                              {{"MessageText", ordered_json::array({"xLensProfily", "xLensOdhlasitQ", "xNeznamyKlic"})}});
    if (expected.isEmpty()) {
        auto flag = dynamic_cast<TTarvikResultBoolean*>(answer.get());
        QVERIFY(flag && flag->Result && !flag->IsError);
        return;
    }
    auto texts = dynamic_cast<TTarvikResultDataSet*>(answer.get());
    QVERIFY(texts && texts->Result);
    QCOMPARE(column(*texts->Result, u"Text"), (QStringList{u"xLensProfily"_s, u"xLensOdhlasitQ"_s}));
    QCOMPARE(column(*texts->Result, u"Translation").first(), expected);
    // The second row must carry a translation, not the Czech text itself.
    QVERIFY(column(*texts->Result, u"Translation").last() != u"Odhlásit?"_s);

    // A request without MessageText is an error.
    auto missing = client.call(u"GetTranslatedText"_s);
    QVERIFY(missing->IsError);
}

void TestDemoErpConversation::mainTree_data() { addTransports(); }

void TestDemoErpConversation::mainTree()
{
    Client client = signedIn();
    auto tree = client.expect<TTarvikResultDataSet>(u"GetMainTree"_s);
    QVERIFY(tree && tree->Result);
    ResultTable& t = *tree->Result;
    QStringList browseNames;
    QStringList filters;
    int datascopes = 0;
    int others = 0;
    // Each row names a method and carries its parameters as JSON text, which is parsed to read
    // BrowseName or IDFilter.
    for (t.First(); !t.Eof(); t.Next()) {
        const QString method = t.AsString(u"method");
        const auto parameters = ordered_json::parse(t.AsString(u"parameters").toStdString());
        if (method == u"GetBrowse"_s)
            browseNames << QString::fromStdString(parameters.at("BrowseName").get<std::string>());
        else if (method == u"GetBrowseSpecial"_s)
            filters << QString::fromStdString(parameters.at("IDFilter").get<std::string>());
        else if (method == u"GetDatascopes"_s)
            ++datascopes;
        else
            ++others;
    }
    for (const QString& known : {u"tvw_SDDokladyKeSchvaleniMoje"_s, u"tvw_VeskNepritomnostiMoje"_s,
                                u"tvw_VeskNepritomnostiSchval"_s, u"1"_s, u"221"_s, u"115"_s, u"29"_s, u"134"_s, u"27"_s})
        QVERIFY2(browseNames.contains(known), qPrintable(known));
    // The nine names checked above must all appear, and the total must be ten.
    QCOMPARE(browseNames.size(), 10); // the nine agendas and one the client does not know
    QVERIFY(!filters.isEmpty());
    QCOMPARE(datascopes, 1);
    // Exactly one row uses a method other than the three counted.
    QCOMPARE(others, 1);
}

void TestDemoErpConversation::everyAgendaOpens_data()
{
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::addColumn<QString>("browseName");
    for (const auto& [name, protocol] : {std::pair{"rest", TTALNLoginProtocol::tlpRest}, std::pair{"tcp", TTALNLoginProtocol::tlpDataSnap}}) {
        for (const QString& browse : {u"tvw_SDDokladyKeSchvaleniMoje"_s, u"tvw_VeskNepritomnostiMoje"_s,
                                     u"tvw_VeskNepritomnostiSchval"_s, u"1"_s, u"221"_s, u"115"_s, u"29"_s, u"134"_s,
                                     u"27"_s, u"SkladoveKarty"_s})
            QTest::newRow(qPrintable(QString::fromLatin1(name) + u' ' + browse)) << protocol << browse;
    }
}

// Every agenda of the main tree opens as a browse of 6 to 20 columns keyed by an integer "ID", with column
// expressions for the sort screen.
void TestDemoErpConversation::everyAgendaOpens()
{
    QFETCH(QString, browseName);
    Client client = signedIn();
    // The limit of 20000 is above the row counts the tests expect, so the rows themselves are
    // sent. Under the limit, as recordLimitAndPreselect shows, only a count comes back.
    auto browse = client.expect<TTarvikResultBrowse>(u"GetBrowse"_s, browseParameters(browseName, 20000));
    QVERIFY(browse && browse->Result && browse->Result->QueryBrowse);
    QCOMPARE(browse->ResultType, TTarvikResultType::trtResult);
    const ResultTable& table = *browse->Result->QueryBrowse;
    QVERIFY2(table.fieldCount() >= 6 && table.fieldCount() <= 20, qPrintable(QString::number(table.fieldCount())));
    QVERIFY(table.RecordCount() > 0);
    QCOMPARE(browse->Result->RecordCount, table.RecordCount());
    const int id = table.FindField(u"ID");
    // FindField gives a negative index when the column is absent.
    QVERIFY(id >= 0);
    QVERIFY(IsIntegerKind(table.field(id).dataType));
    QVERIFY(table.field(id).isHidden());
    for (const ResultField& field : table.fields()) {
        // Each column needs a non-empty expression made of a single token, with no space and no
        // comma, because the order syntax splits terms on commas and direction on spaces.
        QVERIFY2(!field.importedConstraint.isEmpty(), qPrintable(field.name));
        QVERIFY(!field.importedConstraint.contains(u' ') && !field.importedConstraint.contains(u','));
    }
}

void TestDemoErpConversation::smartValues_data()
{
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::addColumn<QString>("browseName");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern"); // every non-empty value matches; blobs: the Base64 text
    for (const auto& [name, protocol] : {std::pair{"rest", TTALNLoginProtocol::tlpRest}, std::pair{"tcp", TTALNLoginProtocol::tlpDataSnap}}) {
        const QString n = QString::fromLatin1(name);
        QTest::newRow(qPrintable(n + u" company number"_s)) << protocol << u"1"_s << u"ICO"_s << u"^\\d{8}$"_s;
        QTest::newRow(qPrintable(n + u" web address"_s)) << protocol << u"1"_s << u"Web"_s << u"^(https://)?www\\.[a-z0-9]+\\.cz$"_s;
        QTest::newRow(qPrintable(n + u" e-mail"_s)) << protocol << u"115"_s << u"Email"_s << u"^[a-z]+\\.[a-z]+@[a-z0-9.]+$"_s;
        QTest::newRow(qPrintable(n + u" mobile"_s)) << protocol << u"115"_s << u"Mobil"_s << u"^(\\+42[01] )?\\d{3} \\d{3} \\d{3}$"_s;
        QTest::newRow(qPrintable(n + u" value map"_s)) << protocol << u"29"_s << u"Stav"_s
                                                    << u"^(Vystavená|Odeslaná|Uhrazená|Po splatnosti|Stornovaná)$"_s;
        QTest::newRow(qPrintable(n + u" logos"_s)) << protocol << u"1"_s << u"Logo"_s << u"^(iVBORw0KGgo|/9j/)"_s;
        QTest::newRow(qPrintable(n + u" scans"_s)) << protocol << u"134"_s << u"Sken"_s << u"^(JVBERi0|/9j/)"_s;
    }
}

void TestDemoErpConversation::smartValues()
{
    QFETCH(QString, browseName);
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    Client client = signedIn();
    // The limit is high enough for these browses to send their rows.
    auto browse = client.expect<TTarvikResultBrowse>(u"GetBrowse"_s, browseParameters(browseName, 3000));
    QVERIFY(browse && browse->Result && browse->Result->QueryBrowse);
    const QRegularExpression expression(pattern);
    const QStringList values = column(*browse->Result->QueryBrowse, field);
    // Counting the filled values makes an all-empty column fail, instead of passing with nothing
    // checked.
    int filled = 0;
    for (const QString& value : values) {
        if (value.isEmpty())
            continue;
        ++filled;
        // Only the first 60 characters are printed, since blob values are long Base64 texts.
        QVERIFY2(expression.match(value).hasMatch(), qPrintable(value.left(60)));
    }
    QVERIFY(filled > 0);
}

void TestDemoErpConversation::recordLimitAndPreselect_data() { addTransports(); }

void TestDemoErpConversation::recordLimitAndPreselect()
{
    Client client = signedIn();
    // With 2500 records and a limit of 100 no table comes back. The answer reports only the full
    // count, so the client can decide to ask again.
    auto tooMany = client.expect<TTarvikResultBrowse>(u"GetBrowse"_s, browseParameters(u"29"_s, 100));
    QVERIFY(tooMany && tooMany->Result);
    QVERIFY(!tooMany->Result->QueryBrowse);
    QCOMPARE(tooMany->Result->RecordCount, InvoiceRows);

    // A customer's name without its diacritics and in lower case still finds that customer's invoices.
    auto all = client.expect<TTarvikResultBrowse>(u"GetBrowse"_s, browseParameters(u"29"_s, 20000));
    QVERIFY(all && all->Result->QueryBrowse);
    const QString customer = column(*all->Result->QueryBrowse, u"Odberatel").first();
    const QString word = customer.section(u' ', 1, 1); // the owner's name: "Novák"
    // NFD splits each accented letter into a base letter and a combining mark; \p{Mn} removes the
    // marks and toLower folds case, so "Novák" becomes "novak".
    const QString keyword = word.normalized(QString::NormalizationForm_D).remove(QRegularExpression(u"\\p{Mn}"_s)).toLower();
    // A limit of 100000 makes sure that any number of matches comes back as rows.
    auto preselected = client.expect<TTarvikResultBrowse>(u"GetBrowse"_s, browseParameters(u"29"_s, 100000, keyword));
    QVERIFY(preselected && preselected->Result->QueryBrowse);
    const QStringList customers = column(*preselected->Result->QueryBrowse, u"Odberatel");
    QVERIFY(customers.contains(customer));
    // Under the limit, RecordCount equals the number of rows sent, and the preselect must have
    // narrowed the 2500 rows.
    QCOMPARE(preselected->Result->RecordCount, customers.size());
    QVERIFY(customers.size() < InvoiceRows);

    // A search with no match still returns a table, one with zero rows.
    auto nothing = client.expect<TTarvikResultBrowse>(u"GetBrowse"_s, browseParameters(u"29"_s, 100, u"žádná taková firma"_s));
    QVERIFY(nothing && nothing->Result->QueryBrowse);
    QCOMPARE(nothing->Result->QueryBrowse->RecordCount(), 0);

    ordered_json badParameters = browseParameters(u"29"_s, 1);
    // A non-numeric limit is refused with an error.
    badParameters["MaxPocet"] = "mnoho";
    auto badLimit = client.call(u"GetBrowse"_s, badParameters);
    QVERIFY(badLimit->IsError);
}

void TestDemoErpConversation::orderBy_data()
{
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QString>("error"); // a part of the error text; empty when the order is valid
    for (const auto& [name, protocol] : {std::pair{"rest", TTALNLoginProtocol::tlpRest}, std::pair{"tcp", TTALNLoginProtocol::tlpDataSnap}}) {
        const QString n = QString::fromLatin1(name);
        QTest::newRow(qPrintable(n + u" one term"_s)) << protocol << u"FV.Celkem DESC"_s << QString();
        QTest::newRow(qPrintable(n + u" two terms"_s)) << protocol << u"F.Nazev ASC,FV.DatumVystaveni DESC"_s << QString();
        QTest::newRow(qPrintable(n + u" unknown column"_s)) << protocol << u"FV.Neni ASC"_s << u"FV.Neni"_s;
        QTest::newRow(qPrintable(n + u" bad direction"_s)) << protocol << u"FV.Celkem DOLU"_s << u"DOLU"_s;
    }
}

void TestDemoErpConversation::orderBy()
{
    QFETCH(QString, orderBy);
    QFETCH(QString, error);
    Client client = signedIn();
    // A limit of 20000 returns all 2500 invoices, which the count check below confirms.
    auto answer = client.call(u"GetBrowse"_s, browseParameters(u"29"_s, 20000, {}, orderBy));
    if (!error.isEmpty()) {
        QVERIFY(answer->IsError);
        QVERIFY2(answer->ErrorMessage.contains(error), qPrintable(answer->ErrorMessage));
        return;
    }
    auto browse = dynamic_cast<TTarvikResultBrowse*>(answer.get());
    QVERIFY(browse && browse->Result->QueryBrowse);
    const ResultTable& t = *browse->Result->QueryBrowse;
    QCOMPARE(t.RecordCount(), InvoiceRows);
    const int total = t.FieldByName(u"Celkem");
    const int customer = t.FieldByName(u"Odberatel");
    const int issued = t.FieldByName(u"DatumVystaveni");
    // Names sort without regard to case and diacritics.
    const auto key = [](const QString& text) {
        return text.normalized(QString::NormalizationForm_D).remove(QRegularExpression(u"\\p{Mn}"_s)).toLower();
    };
    // Each row is compared with the one before it. The one-term order checks only that totals
    // fall. The two-term order checks that customer names rise by their folded key and that,
    // between rows with the same name, issue dates fall. Error rows have already returned above.
    for (int row = 1; row < t.RecordCount(); ++row) {
        if (orderBy.startsWith(u"FV.Celkem"_s)) {
            QVERIFY(std::get<double>(t.value(row - 1, total)) >= std::get<double>(t.value(row, total)));
            continue;
        }
        const QString previous = t.PlainText(row - 1, customer);
        const QString current = t.PlainText(row, customer);
        QVERIFY2(key(previous) <= key(current), qPrintable(previous + u" > "_s + current));
        // Dates are compared only when the display names are identical, since the second term
        // decides only those ties.
        if (previous == current)
            QVERIFY(std::get<TDateTime>(t.value(row - 1, issued)).days >= std::get<TDateTime>(t.value(row, issued)).days);
    }
}

void TestDemoErpConversation::refreshBrowse_data() { addTransports(); }

void TestDemoErpConversation::refreshBrowse()
{
    Client client = signedIn();
    // Before any GetBrowse in this session there is nothing to refresh, so the call fails.
    auto nothingYet = client.call(u"RefreshBrowse"_s, {{"OrderBy", "N.Hodnota DESC"}});
    QVERIFY(nothingYet->IsError);

    auto first = client.expect<TTarvikResultBrowse>(u"GetBrowse"_s, browseParameters(u"27"_s, 500, u"s.r.o."_s));
    QVERIFY(first && first->Result->QueryBrowse);
    auto refreshed = client.expect<TTarvikResultBrowse>(u"RefreshBrowse"_s, {{"OrderBy", "N.Hodnota DESC"}});
    QVERIFY(refreshed && refreshed->Result->QueryBrowse);
    const ResultTable& t = *refreshed->Result->QueryBrowse;
    QStringList before = column(*first->Result->QueryBrowse, u"Cislo");
    QStringList after = column(t, u"Cislo");
    // The order must really change, otherwise the comparison of the sorted lists below would prove
    // nothing about re-sorting.
    QVERIFY(before != after);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after, before); // the same records (the preselect is kept), in the new order
    const int value = t.FieldByName(u"Hodnota");
    // Hodnota must fall from row to row, as the N.Hodnota DESC term asks.
    for (int row = 1; row < t.RecordCount(); ++row)
        QVERIFY(std::get<double>(t.value(row - 1, value)) >= std::get<double>(t.value(row, value)));
}

void TestDemoErpConversation::specialBrowseForm_data()
{
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::addColumn<QString>("issuedFrom");
    QTest::addColumn<QString>("error"); // part of the error naming the bad value; empty when valid
    for (const auto& [name, protocol] : {std::pair{"rest", TTALNLoginProtocol::tlpRest}, std::pair{"tcp", TTALNLoginProtocol::tlpDataSnap}}) {
        const QString n = QString::fromLatin1(name);
        QTest::newRow(qPrintable(n + u" valid"_s)) << protocol << u"2025/01/06"_s << QString();
        // A value that is not a valid date must be refused, and the error must name both the value
        // and the item Vystaveno od.
        QTest::newRow(qPrintable(n + u" bad date"_s)) << protocol << u"2025/31/13"_s << u"2025/31/13"_s;
    }
}

// The invoice search answers with a form first; its button sends "GetBrowseSpecial" with the values, which
// brings the invoices the form selects.
void TestDemoErpConversation::specialBrowseForm()
{
    QFETCH(QString, issuedFrom);
    QFETCH(QString, error);
    Client client = signedIn();
    auto form = client.expect<TTarvikResultEditor>(u"GetBrowseSpecial"_s, specialParameters(u"502"_s, 500));
    QVERIFY(form && form->Result);
    // The form must have five items, because the values sent below are matched to them by
    // position.
    QCOMPARE(form->Result->Items.size(), std::size_t(5));
    const auto done = std::find_if(form->Result->Buttons.begin(), form->Result->Buttons.end(),
                                   [](const auto& b) { return b->ModalResult == 1; });
    QVERIFY(done != form->Result->Buttons.end());
    QCOMPARE((*done)->OnClick, u"GetBrowseSpecial"_s);

    // One value per form item, in order; the second item carries the tested issue date, and null
    // is sent for the third.
    const ordered_json values = ordered_json::array({"", issuedFrom.toStdString(), nullptr, "1", "*"});
    // The values go as the response argument with empty parameters, which is how an answer to the
    // form is told apart from a new request.
    auto answer = client.call((*done)->OnClick, ordered_json::object(), values);
    if (!error.isEmpty()) {
        QVERIFY(answer->IsError);
        QVERIFY2(answer->ErrorMessage.contains(error) && answer->ErrorMessage.contains(u"Vystaveno od"_s),
                 qPrintable(answer->ErrorMessage));
        return;
    }
    auto browse = dynamic_cast<TTarvikResultBrowse*>(answer.get());
    QVERIFY(browse && browse->Result->QueryBrowse);
    const ResultTable& t = *browse->Result->QueryBrowse;
    QVERIFY(t.RecordCount() > 0 && t.RecordCount() <= 500);
    const int issued = t.FieldByName(u"DatumVystaveni");
    for (int row = 0; row < t.RecordCount(); ++row) {
        QCOMPARE(t.PlainText(row, t.FieldByName(u"Uhrazeno")), u"False"_s);
        // For the value 2025/01/06, every row must be unpaid and issued on or after 1 June 2025,
        // with no more than 500 rows.
        QVERIFY(std::get<TDateTime>(t.value(row, issued)).date() >= QDate(2025, 6, 1));
    }
    // The question is answered: the same values again are not expected.
    auto again = client.call(u"GetBrowseSpecial"_s, ordered_json::object(), values);
    QVERIFY(again->IsError);
}

void TestDemoErpConversation::specialBrowseQuestion_data() { addTransports(); }

// A special browse that first asks for an organisation (a transport browse) and goes on with the picked row.
void TestDemoErpConversation::specialBrowseQuestion()
{
    Client client = signedIn();
    // Filter 503 first answers with a browse of type trtRequest, a list to pick from, instead of
    // the result.
    auto question = client.expect<TTarvikResultBrowse>(u"GetBrowseSpecial"_s, specialParameters(u"503"_s, 500));
    QVERIFY(question && question->Result->QueryBrowse);
    QCOMPARE(question->ResultType, TTarvikResultType::trtRequest);
    // GetRow gives the row as a JSON array whose first element carries the Nazev field, and that
    // array is sent back as the answer.
    const ordered_json picked = question->GetRow(3);
    const QString organization = QString::fromStdString(picked[0].at("Nazev").get<std::string>());

    auto activities = client.expect<TTarvikResultBrowse>(u"GetBrowseSpecial"_s, ordered_json::object(), picked);
    QVERIFY(activities && activities->Result->QueryBrowse);
    QCOMPARE(activities->ResultType, TTarvikResultType::trtResult);
    // The result names the picked organisation in its caption, and every row belongs to it.
    QVERIFY(activities->Result->Caption.contains(organization));
    const QStringList companies = column(*activities->Result->QueryBrowse, u"Organizace");
    QVERIFY(std::all_of(companies.begin(), companies.end(), [&](const QString& c) { return c == organization; }));

    // Once the question is answered, the same answer again is an error.
    auto strayAnswer = client.call(u"GetBrowseSpecial"_s, ordered_json::object(), picked);
    QVERIFY(strayAnswer->IsError);
    // The question is asked again so that the next call answers a pending question; a row whose ID
    // is not a number is then refused.
    auto badRow = client.expect<TTarvikResultBrowse>(u"GetBrowseSpecial"_s, specialParameters(u"503"_s, 500));
    QVERIFY(badRow);
    auto refused = client.call(u"GetBrowseSpecial"_s, ordered_json::object(), ordered_json::array({{{"ID", "x"}}}));
    QVERIFY(refused->IsError);
}

void TestDemoErpConversation::datascopeLevels_data() { addTransports(); }

void TestDemoErpConversation::datascopeLevels()
{
    Client client = signedIn();
    auto scopes = client.expect<TTarvikResultDataSet>(u"GetDatascopes"_s);
    QVERIFY(scopes && scopes->Result);
    // Two datascopes, 10 and 20, each with an icon id.
    QCOMPARE(column(*scopes->Result, u"ID"), (QStringList{u"10"_s, u"20"_s}));
    QVERIFY(!column(*scopes->Result, u"IDIkony").contains(QString()));

    auto root = client.expect<TTarvikResultDataSet>(u"GetDatascope"_s, {{"IDRoot", "10"}});
    QVERIFY(root && root->Result);
    const ResultTable& level1 = *root->Result;
    const QStringList types = column(level1, u"TypUzlu");
    const QStringList children = column(level1, u"HaveChild");
    QVERIFY(types.contains(u"0"_s) && types.contains(u"4"_s) && types.contains(u"13"_s));
    QVERIFY(children.contains(u"1"_s));
    // There are more childless nodes than nodes of types 4 and 13 together, so at least one
    // childless node is of some other type.
    QVERIFY(children.count(u"0"_s) > types.count(u"4"_s) + types.count(u"13"_s)); // an empty folder too
    QVERIFY(!column(level1, u"ButtonDescription").join(QString()).isEmpty());
    QVERIFY(!column(level1, u"ButtonIDIcon").join(QString()).isEmpty());

    // Down to the third level through the first folder with children at each level.
    QString parent;
    // The isEmpty test keeps the first folder with children, even though the loop runs on to the
    // end.
    for (int row = 0; row < level1.RecordCount(); ++row) {
        if (level1.PlainText(row, level1.FieldByName(u"HaveChild")) == u"1"_s && parent.isEmpty())
            parent = level1.PlainText(row, level1.FieldByName(u"ID"));
    }
    auto level2 = client.expect<TTarvikResultDataSet>(u"GetDatascopeTreeNode"_s, {{"IDParent", parent.toStdString()}});
    QVERIFY(level2 && level2->Result);
    const int folderRow = int(column(*level2->Result, u"HaveChild").indexOf(u"1"_s));
    QVERIFY(folderRow >= 0);
    const QStringList graphFilters = [&] {
        QStringList filters;
        for (int row = 0; row < level2->Result->RecordCount(); ++row) {
            if (level2->Result->PlainText(row, level2->Result->FieldByName(u"TypUzlu")) == u"13"_s)
                filters << level2->Result->PlainText(row, level2->Result->FieldByName(u"IDFiltr"));
        }
        return filters;
    }();
    // Among the type 13 nodes on level two, some have an empty IDFiltr and at least one has a
    // filter.
    QVERIFY(graphFilters.contains(QString()) && graphFilters.size() > graphFilters.count(QString()));
    auto level3 = client.expect<TTarvikResultDataSet>(
        u"GetDatascopeTreeNode"_s, {{"IDParent", level2->Result->PlainText(folderRow, level2->Result->FieldByName(u"ID")).toStdString()}});
    QVERIFY(level3 && level3->Result && level3->Result->RecordCount() > 0);

    // A node without children cannot be opened as a parent.
    auto notAFolder = client.call(u"GetDatascopeTreeNode"_s, {{"IDParent", "1011"}});
    QVERIFY(notAFolder->IsError);
    // A root id that GetDatascopes did not list is refused.
    auto foreign = client.call(u"GetDatascope"_s, {{"IDRoot", "30"}});
    QVERIFY(foreign->IsError);

    // A second session of the same user on the other database sees just one datascope.
    Client other = signedIn(u"novak"_s, u"DEMO_SK"_s);
    auto single = other.expect<TTarvikResultDataSet>(u"GetDatascopes"_s);
    QVERIFY(single && single->Result);
    QCOMPARE(single->Result->RecordCount(), 1);
}

void TestDemoErpConversation::reloginAfterExpiry_data() { addTransports(); }

// A session unused for longer than the timeout is gone: a browse request gets a browse of type trtRelogin,
// any other request an error of that type. The same for a hash the server never issued.
void TestDemoErpConversation::reloginAfterExpiry()
{
    QFETCH(TTALNLoginProtocol, protocol);
    // A copy of the shared options with few rows and a zero timeout, so that a session expires at
    // once. The test runs on its own server so the shared server's sessions are untouched.
    DemoErpOptions shortLived = m_options;
    shortLived.rows = 50;
    shortLived.sessionTimeout = std::chrono::seconds(0);
    QString error;
    RunningErp expiring = start(shortLived, &error);
    QVERIFY2(expiring.server, qPrintable(error));

    Client client(*expiring.server, protocol);
    auto login = client.expect<TTarvikResultString>(u"Login"_s, {{"Username", "novak"}, {"Password", "demo"}});
    QVERIFY(login && !login->IsError);
    client.hash = login->Result;
    // A short wait ensures that some time passes after Login, which exceeds the zero timeout.
    QTest::qWait(5);
    auto browse = client.call(u"GetBrowse"_s, browseParameters(u"1"_s, 100));
    auto relogin = dynamic_cast<TTarvikResultBrowse*>(browse.get());
    QVERIFY(relogin);
    // Browse requests get a browse without the error flag but of type trtRelogin; the GetMainTree
    // call below gets a real error of that type.
    QVERIFY(!relogin->IsError);
    QCOMPARE(relogin->ResultType, TTarvikResultType::trtRelogin);
    auto tree = client.call(u"GetMainTree"_s);
    QVERIFY(tree->IsError);
    QCOMPARE(tree->ResultType, TTarvikResultType::trtRelogin);
    expiring.server->Stop();

    Client stranger(*m_running.server, protocol);
    // A hash that the shared server never issued is treated like an expired one.
    stranger.hash = u"0123456789ABCDEF0123456789ABCDEF"_s;
    auto refresh = stranger.call(u"RefreshBrowse"_s);
    QCOMPARE(refresh->ResultType, TTarvikResultType::trtRelogin);
    QVERIFY(dynamic_cast<TTarvikResultBrowse*>(refresh.get()));
    // A wrong password is an ordinary error of type trtResult, not a request to log in again.
    auto wrongPassword = stranger.call(u"Login"_s, {{"Username", "novak"}, {"Password", "spatne"}});
    QVERIFY(wrongPassword->IsError);
    QCOMPARE(wrongPassword->ResultType, TTarvikResultType::trtResult);
}

// No protocol column: this test calls the ERP data and the writer directly, without the server or
// a connection.
void TestDemoErpConversation::preparedRowsWriteSameBytes_data()
{
    QTest::addColumn<QString>("browseName");
    QTest::addColumn<QString>("orderBy");
    QTest::newRow("invoices, value map") << u"29"_s << u"FV.Celkem DESC"_s;
    QTest::newRow("organisations, pictures") << u"1"_s << u"F.Mesto ASC,F.Nazev DESC"_s;
    QTest::newRow("received, documents and memos") << u"134"_s << QString();
}

// Big answers are put together from rows written once; the bytes must be those the writer gives for the
// selected table itself.
void TestDemoErpConversation::preparedRowsWriteSameBytes()
{
    QFETCH(QString, browseName);
    QFETCH(QString, orderBy);
    const DemoBrowse* browse = m_running.erp->data().browse(browseName);
    QVERIFY(browse && browse->rowTexts);
    // Selects rows with the same "s.r.o." preselect that refreshBrowse uses, then sorts them
    // below.
    std::vector<int> rows = DemoBrowseQuery::MatchRows(*browse->table, browse->searchKeys.get(), u"s.r.o."_s);
    std::vector<DemoBrowseQuery::OrderTerm> terms;
    // A false result means the order was parsed; the empty order of the third row must parse as
    // well.
    QVERIFY(!DemoBrowseQuery::ParseOrderBy(*browse->table, orderBy, terms));
    DemoBrowseQuery::SortRows(*browse->table, rows, terms, browse->sortKeys.get());
    QVERIFY(rows.size() > 1);
    // Written once from the table itself and once from the prepared row texts; the two must be
    // equal byte for byte.
    const std::string written = WriteBrowseAnswer(u"GetBrowse"_s, *browse, *browse->table, rows, int(rows.size()));
    const std::string copied =
        WriteBrowseAnswer(u"GetBrowse"_s, *browse, *browse->table, rows, int(rows.size()), browse->rowTexts.get());
    QCOMPARE(copied.size(), written.size());
    QVERIFY(copied == written);
    // The output must contain a "Conversion" key, except for browse 134.
    QVERIFY(written.find("\"Conversion\"") != std::string::npos || browseName == u"134"_s);
}

QTEST_MAIN(TestDemoErpConversation)
#include "tst_demo_erp_conversation.moc"
