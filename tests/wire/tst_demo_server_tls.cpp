// The demo server's REST over HTTPS: with a throwaway certificate or one from PEM files, reached by the client's
// connection as a profile with scheme HTTPS would reach it, refusing unusable certificate files at start, and
// serving on after a client that speaks plain HTTP to it.
#include "DemoServerFixture.h"
#include "net/TlsIdentity.h"
#include "protocol/KorvexError.h"

#include <QFile>
#include <QSslSocket>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace ServerTest;

// Each test function starts its own demo server through the fixture's start(), while the
// certificate and key paths are shared. initTestCase writes those paths once into the temporary
// folder, so they must exist before any data function or test reads them.
class TestDemoServerTls final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void servesHttps_data();
    void servesHttps();
    void refusesUnusableFiles_data();
    void refusesUnusableFiles();
    void servesOnAfterPlainHttp();

private:
    // Writes bytes to a file of the given name inside m_folder and returns the full path. Any
    // failed open or short write stops the whole run with qFatal, because the later rows cannot
    // work without the file.
    [[nodiscard]] QString write(const QString& name, const QByteArray& bytes);

    // Holds the PEM files for this run. QTemporaryDir removes the folder and its files when the
    // test object is destroyed.
    QTemporaryDir m_folder;
    QString m_certificateFile;
    QString m_keyFile;
};

namespace {

// Makes one REST call of "Login" to the given server and returns its string result. A thrown
// KorvexError is turned into text, so a failing call shows up in QCOMPARE as a readable mismatch
// instead of an escaped exception.
QString callLogin(const DemoServer& server)
{
    const auto connection = connectionTo(server, TTALNLoginProtocol::tlpRest);
    try {
        const auto result = connection->KorvexExecuteResult(u""_s, u"Login"_s);
        // The cast yields null when the decoded result is not a TTarvikResultString, and the
        // sentinel "(no string)" is returned in that case.
        const auto* text = dynamic_cast<const TTarvikResultString*>(result.get());
        return text != nullptr ? text->Result : u"(no string)"_s;
    } catch (const KorvexError& error) {
        return u"KorvexError: "_s + error.message();
    }
}

} // namespace

QString TestDemoServerTls::write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestDemoServerTls::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The identity comes back as a variant. The holds_alternative check must pass before the
    // std::get calls below, which would otherwise throw on the other alternative.
    const auto identity = MakeSelfSignedIdentity(u"127.0.0.1"_s);
    QVERIFY(std::holds_alternative<TlsIdentity>(identity));
    // Only the first certificate of the chain is written, so the PEM-file row serves a single leaf
    // certificate.
    m_certificateFile = write(u"server.crt"_s, std::get<TlsIdentity>(identity).chain.front().toPem());
    m_keyFile = write(u"server.key"_s, std::get<TlsIdentity>(identity).key.toPem());
}

void TestDemoServerTls::servesHttps_data()
{
    QTest::addColumn<bool>("selfSigned"); // otherwise the PEM files written at the start
    QTest::newRow("self-signed") << true;
    QTest::newRow("PEM files") << false;
}

void TestDemoServerTls::servesHttps()
{
    QFETCH(const bool, selfSigned);
    DemoServerOptions options = loopbackOptions();
    // With selfSigned false, tlsSelfSigned stays off and the server must build its identity from
    // the two files given here.
    options.tlsSelfSigned = selfSigned;
    if (!selfSigned) {
        options.tlsCertFile = m_certificateFile;
        options.tlsKeyFile = m_keyFile;
    }
    QString error;
    RunningServer running = start(options, &error);
    QVERIFY2(running.server, qPrintable(error));
    running.handler->answer(u"Login"_s, StringAnswer(u"přes TLS"_s));
    QCOMPARE(running.server->restScheme(), u"https"_s);
    QVERIFY(!running.server->certificate().isNull());
    QVERIFY(running.server->certificate().subjectAlternativeNames().values(QSsl::IpAddressEntry).contains(u"127.0.0.1"_s));

    QCOMPARE(callLogin(*running.server), u"přes TLS"_s);
    SERVER_VERIFY_AS_SCRIPTED(*running.handler);
}

void TestDemoServerTls::refusesUnusableFiles_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("named"); // what the message must name
    // This path lies inside the temporary folder but is never created, so opening it must fail.
    const QString missing = m_folder.filePath(u"missing.pem"_s);
    // The data function runs after initTestCase, so m_folder is valid here and this write cannot
    // race the certificate files.
    const QString garbage = write(u"garbage.pem"_s, "not a PEM file\n");
    QTest::newRow("certificate missing") << missing << m_keyFile << missing;
    QTest::newRow("key missing") << m_certificateFile << missing << missing;
    QTest::newRow("certificate no PEM") << garbage << m_keyFile << garbage;
    QTest::newRow("key no PEM") << m_certificateFile << garbage << garbage;
    // With no certificate path there is no file name to quote, so the message need only contain
    // the word "certificate".
    QTest::newRow("key without certificate") << QString() << m_keyFile << u"certificate"_s;
}

void TestDemoServerTls::refusesUnusableFiles()
{
    QFETCH(const QString, certificate);
    QFETCH(const QString, key);
    QFETCH(const QString, named);
    DemoServerOptions options = loopbackOptions();
    options.tlsCertFile = certificate;
    options.tlsKeyFile = key;
    QString error;
    const RunningServer running = start(options, &error);
    // On refusal start() returns no server and fills error. The test then checks that the text
    // names the offending file.
    QVERIFY(!running.server);
    QVERIFY2(error.contains(named), qPrintable(error));
}

void TestDemoServerTls::servesOnAfterPlainHttp()
{
    DemoServerOptions options = loopbackOptions();
    options.tlsSelfSigned = true;
    QString error;
    RunningServer running = start(options, &error);
    QVERIFY2(running.server, qPrintable(error));
    running.handler->answer(u"Login"_s, StringAnswer(u"ok"_s));
    {
        // A plain QTcpSocket sends unencrypted HTTP to the TLS port. The server is expected to
        // close that connection instead of answering or hanging.
        QTcpSocket plain;
        plain.connectToHost(u"127.0.0.1"_s, running.server->restPort());
        QVERIFY(plain.waitForConnected(5000));
        plain.write(post("/datasnap/rest/TTarvikMethods/%22Execute%22", R"({"_parameters":["","Login",{},{}]})"));
        QVERIFY(closedByPeer(plain));
    }
    // A TLS call after the plain one still gets its scripted answer, which shows that the bad
    // client did not stop the listener.
    QCOMPARE(callLogin(*running.server), u"ok"_s);
    SERVER_VERIFY_AS_SCRIPTED(*running.handler);
}

QTEST_GUILESS_MAIN(TestDemoServerTls)
#include "tst_demo_server_tls.moc"
