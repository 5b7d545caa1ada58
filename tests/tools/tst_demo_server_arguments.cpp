// The command line of korvex-demo-server: every option reaches the server's options, and what cannot be run is
// refused with a message naming the option.
#include "net/DemoServerArguments.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDemoServerArguments final : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void readsEveryOption();
    void refuses_data();
    void refuses();
};

// An empty command line gives the default options, while --help gives the usage alternative
// instead of options.
void TestDemoServerArguments::defaults()
{
    const DemoServerArguments parsed = ParseDemoServerArguments({});
    QVERIFY(std::holds_alternative<DemoServerOptions>(parsed));
    const auto& options = std::get<DemoServerOptions>(parsed);
    QCOMPARE(options.host, u"127.0.0.1"_s);
    QCOMPARE(options.restPort, 8211);
    QCOMPARE(options.tcpPort, 8212);
    QCOMPARE(options.erp.rows, 20000);
    QVERIFY(!options.tlsSelfSigned && options.tlsCertFile.isEmpty() && options.logFile.isEmpty());
    QVERIFY(std::holds_alternative<DemoServerUsage>(ParseDemoServerArguments({u"--help"_s})));
}

void TestDemoServerArguments::readsEveryOption()
{
    // Both "--option value" and "--option=value" are read. Port 0 is accepted, and so is
    // 4294967295, the largest unsigned 32-bit seed.
    const DemoServerArguments parsed = ParseDemoServerArguments(
        {u"--host"_s, u"0.0.0.0"_s, u"--rest-port=0"_s, u"--tcp-port"_s, u"9000"_s, u"--tls-cert"_s, u"c.pem"_s,
         u"--tls-key"_s, u"k.pem"_s, u"--seed"_s, u"4294967295"_s, u"--rows"_s, u"150"_s, u"--latency"_s,
         u"250"_s, u"--session-timeout"_s, u"5"_s, u"--log"_s, u"/tmp/r.log"_s, u"--user-info-version"_s, u"7"_s});
    QVERIFY(std::holds_alternative<DemoServerOptions>(parsed));
    const auto& options = std::get<DemoServerOptions>(parsed);
    QCOMPARE(options.host, u"0.0.0.0"_s);
    QCOMPARE(options.restPort, 0);
    QCOMPARE(options.tcpPort, 9000);
    QCOMPARE(options.tlsCertFile, u"c.pem"_s);
    QCOMPARE(options.tlsKeyFile, u"k.pem"_s);
    QCOMPARE(options.erp.seed, 4294967295U);
    QCOMPARE(options.erp.rows, 150);
    QCOMPARE(options.latency.count(), 250);
    QCOMPARE(options.erp.sessionTimeout.count(), 5);
    QCOMPARE(options.logFile, u"/tmp/r.log"_s);
    QCOMPARE(options.erp.userInfoVersion, u"7"_s);
}

void TestDemoServerArguments::refuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each refusal must name the offending option or word in its message.
    QTest::addColumn<QString>("message"); // a part of it
    QTest::newRow("unknown option") << QStringList{u"--verbose"_s} << u"verbose"_s;
    QTest::newRow("value missing") << QStringList{u"--rows"_s} << u"rows"_s;
    // 65536 is one past the highest port number.
    QTest::newRow("port too high") << QStringList{u"--rest-port"_s, u"65536"_s} << u"--rest-port"_s;
    QTest::newRow("negative rows") << QStringList{u"--rows"_s, u"-1"_s} << u"--rows"_s;
    QTest::newRow("latency no number") << QStringList{u"--latency"_s, u"1s"_s} << u"--latency"_s;
    // A session timeout of 0 is refused, although a port of 0 is accepted.
    QTest::newRow("session timeout 0") << QStringList{u"--session-timeout"_s, u"0"_s} << u"--session-timeout"_s;
    // A certificate without a key is refused with a message naming the missing --tls-key.
    QTest::newRow("certificate without key") << QStringList{u"--tls-cert"_s, u"c.pem"_s} << u"--tls-key"_s;
    QTest::newRow("self-signed and files")
        << QStringList{u"--tls-self-signed"_s, u"--tls-cert"_s, u"c"_s, u"--tls-key"_s, u"k"_s}
        << u"--tls-self-signed"_s;
    // Equal ports are refused with a message saying the ports must differ.
    QTest::newRow("same ports") << QStringList{u"--rest-port=9000"_s, u"--tcp-port=9000"_s} << u"differ"_s;
    // An option given twice is refused, even in the "=" form.
    QTest::newRow("twice") << QStringList{u"--seed=1"_s, u"--seed=2"_s} << u"--seed"_s;
    QTest::newRow("stray argument") << QStringList{u"serve"_s} << u"serve"_s;
    // "--host=" gives an empty value, which is refused.
    QTest::newRow("empty host") << QStringList{u"--host="_s} << u"--host"_s;
}

void TestDemoServerArguments::refuses()
{
    QFETCH(const QStringList, arguments);
    QFETCH(const QString, message);
    const DemoServerArguments parsed = ParseDemoServerArguments(arguments);
    // A refusal is the DemoServerArgumentError alternative, never options or usage.
    QVERIFY(std::holds_alternative<DemoServerArgumentError>(parsed));
    const QString text = std::get<DemoServerArgumentError>(parsed).message;
    QVERIFY2(text.contains(message), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestDemoServerArguments)
#include "tst_demo_server_arguments.moc"
