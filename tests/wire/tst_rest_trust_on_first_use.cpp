// Trust on first use over HTTPS: a server whose certificate does not validate is trusted with the certificate
// it first presents; a different one later for the same host and port refuses the call with both fingerprints
// until the remembered one is forgotten. Two servers with their own self-signed certificates sit behind one
// relay port, so the "same server" can change its certificate between calls.
#include "WireTestHelpers.h"

#include "protocol/TrustOnFirstUsePolicy.h"
#include "storage/ProfileTexts.h"
#include "storage/TrustedCertificates.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Forwards each TCP connection to the port set as target when the connection arrives; TLS passes through.
class RelayListener final : public QTcpServer
{
public:
    std::atomic<quint16> target{0};

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* client = new QTcpSocket(this);
        if (!client->setSocketDescriptor(descriptor)) {
            delete client;
            return;
        }
        auto* upstream = new QTcpSocket(this);
        const auto forwardClient = [client, upstream] {
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(client->readAll());
        };
        connect(client, &QTcpSocket::readyRead, upstream, forwardClient);
        connect(upstream, &QTcpSocket::connected, client, forwardClient);
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::errorOccurred, client, &QTcpSocket::disconnectFromHost);
        upstream->connectToHost(QHostAddress::LocalHost, target.load());
    }
};

// The relay on a thread of its own, since the client blocks the test's thread during a call.
class Relay final
{
public:
    Relay() : m_listener(new RelayListener)
    {
        m_thread.setObjectName(u"Relay"_s);
        m_listener->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_listener, &QObject::deleteLater);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_listener, [this] { m_listener->listen(QHostAddress::LocalHost); }, Qt::BlockingQueuedConnection);
        m_port = m_listener->serverPort();
    }
    ~Relay()
    {
        m_thread.quit();
        m_thread.wait();
    }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    void forwardTo(const LoopbackHttpServer& server) { m_listener->target = server.port(); }

private:
    QThread m_thread;
    RelayListener* m_listener;
    quint16 m_port = 0;
};

} // namespace

class TestRestTrustOnFirstUse final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void changedCertificateIsRefusedUntilForgotten();
    void validatingCertificateIsNotRemembered();
    void damagedStoreRefusesOnceAndStartsAfresh();
    void concurrentFirstContactsAgree();

private:
    [[nodiscard]] std::unique_ptr<KorvexConnection> connectionTo(quint16 port) const;
    [[nodiscard]] QByteArray call(quint16 port) const;

    std::optional<SelfSignedCertificate> m_identityA;
    std::optional<SelfSignedCertificate> m_identityB;
    std::unique_ptr<LoopbackHttpServer> m_serverA;
    std::unique_ptr<LoopbackHttpServer> m_serverB;
    std::unique_ptr<QTemporaryDir> m_dataFolder;
    QString m_storeFile;
};

void TestRestTrustOnFirstUse::initTestCase()
{
    m_identityA = SelfSignedCertificate::make();
    m_identityB = SelfSignedCertificate::make();
}

void TestRestTrustOnFirstUse::init()
{
    m_serverA = std::make_unique<LoopbackHttpServer>(*m_identityA);
    m_serverB = std::make_unique<LoopbackHttpServer>(*m_identityB);
    m_dataFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dataFolder->isValid());
    m_storeFile = TrustedCertificates::FileIn(m_dataFolder->path());
}

void TestRestTrustOnFirstUse::cleanup()
{
    WIRE_VERIFY_AS_SCRIPTED(*m_serverA);
    WIRE_VERIFY_AS_SCRIPTED(*m_serverB);
}

std::unique_ptr<KorvexConnection> TestRestTrustOnFirstUse::connectionTo(quint16 port) const
{
    auto connection = std::make_unique<KorvexConnection>();
    connection->LoginProtocol = TTALNLoginProtocol::tlpRest;
    connection->LoginHTTP = u"HTTPS"_s;
    connection->LoginHost = LoopbackHttpServer::host();
    connection->LoginPort = QString::number(port);
    connection->setTimeout(std::chrono::seconds(10));
    // A store object of its own each time: what one call remembered, the next finds in the file.
    connection->setCertificatePolicy(
        std::make_shared<TrustOnFirstUsePolicy>(std::make_shared<TrustedCertificates>(m_storeFile)));
    return connection;
}

// A fresh connection each time, as after a restart, so no connection is reused past a change of certificate.
QByteArray TestRestTrustOnFirstUse::call(quint16 port) const
{
    const auto connection = connectionTo(port);
    return WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Login"_s); });
}

void TestRestTrustOnFirstUse::changedCertificateIsRefusedUntilForgotten()
{
    Relay relay;
    const QString host = LoopbackHttpServer::host();
    TrustedCertificates store(m_storeFile);
    const QString fingerprintA = TrustedCertificates::Fingerprint(m_identityA->certificate());
    const QString fingerprintB = TrustedCertificates::Fingerprint(m_identityB->certificate());
    QVERIFY(QRegularExpression(u"^([0-9A-F]{2}:){31}[0-9A-F]{2}$"_s).match(fingerprintA).hasMatch());
    QCOMPARE(QString(fingerprintA).remove(u':').toLatin1(),
             QCryptographicHash::hash(m_identityA->certificate().toDer(), QCryptographicHash::Sha256).toHex().toUpper());

    // First contact: accepted and remembered, in a file only its owner reads.
    relay.forwardTo(*m_serverA);
    m_serverA->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"first\"")));
    m_serverA->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"again\"")));
    QCOMPARE(call(relay.port()), "\"first\"");
    QCOMPARE(store.Remembered(host, relay.port()).fingerprint, std::optional<QString>(fingerprintA));
    QCOMPARE(QFile::permissions(m_storeFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    QCOMPARE(call(relay.port()), "\"again\"");

    // The same host and port now presents another certificate: refused before a byte of the call is sent.
    relay.forwardTo(*m_serverB);
    const QString server = host + u':' + QString::number(relay.port());
    QCOMPARE(call(relay.port()), "KorvexError: " + ProfileTexts::CertificateChanged(server, fingerprintA, fingerprintB).toUtf8());
    QCOMPARE(m_serverB->requestCount(), 0);
    QCOMPARE(store.Remembered(host, relay.port()).fingerprint, std::optional<QString>(fingerprintA));
    // The message names both fingerprints and the way out.
    const QString message = ProfileTexts::ForLanguage(u"xLensCertificateChanged"_s, u"E"_s);
    QVERIFY(message.contains(u"forget the remembered certificate"_s));

    // Forgotten: the next contact remembers the new certificate.
    QVERIFY(store.Forget(host, relay.port()).ok());
    m_serverB->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"new\"")));
    QCOMPARE(call(relay.port()), "\"new\"");
    QCOMPARE(store.Remembered(host, relay.port()).fingerprint, std::optional<QString>(fingerprintB));
    // Other servers are not touched by forgetting one.
    QVERIFY(store.Forget(host, 1).ok());
    QCOMPARE(store.Remembered(host, relay.port()).fingerprint, std::optional<QString>(fingerprintB));
}

void TestRestTrustOnFirstUse::validatingCertificateIsNotRemembered()
{
    // Certificate A made a trusted authority: it validates, so it passes without the policy, as before.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    trusting.addCaCertificate(m_identityA->certificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });

    m_serverA->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"valid\"")));
    QCOMPARE(call(m_serverA->port()), "\"valid\"");
    QVERIFY(!QFile::exists(m_storeFile));
}

void TestRestTrustOnFirstUse::damagedStoreRefusesOnceAndStartsAfresh()
{
    {
        QFile file(m_storeFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x05{\"Ce");
    }
    const QString server = LoopbackHttpServer::host() + u':' + QString::number(m_serverA->port());
    const QByteArray refused = call(m_serverA->port());
    QVERIFY2(refused.startsWith("KorvexError: "), refused.constData());
    QVERIFY2(refused.contains(server.toUtf8()), refused.constData());
    QVERIFY2(refused.contains(QByteArray(m_storeFile.toUtf8() + ".damaged")), refused.constData());
    QCOMPARE(m_serverA->requestCount(), 0);
    QFile kept(m_storeFile + u".damaged"_s);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), "\x05{\"Ce");

    m_serverA->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"afresh\"")));
    QCOMPARE(call(m_serverA->port()), "\"afresh\"");
}

void TestRestTrustOnFirstUse::concurrentFirstContactsAgree()
{
    // Transports call from their own threads: of several first contacts at once, exactly one is remembered
    // and every other sees it as a changed certificate.
    constexpr int Threads = 8;
    std::vector<TrustedCertificates::Verdict> verdicts(Threads);
    std::vector<std::thread> threads;
    for (int index = 0; index < Threads; ++index) {
        threads.emplace_back([&, index] {
            TrustedCertificates own(m_storeFile);
            verdicts[std::size_t(index)] = own.TrustOnFirstUse(u"Server.Example"_s, 443, u"AA:%1"_s.arg(index));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    using Kind = TrustedCertificates::Verdict::Kind;
    const auto winner = std::find_if(verdicts.cbegin(), verdicts.cend(),
                                     [](const auto& verdict) { return verdict.kind == Kind::Remembered; });
    QVERIFY(winner != verdicts.cend());
    const QString remembered = u"AA:%1"_s.arg(winner - verdicts.cbegin());
    for (const TrustedCertificates::Verdict& verdict : verdicts) {
        if (&verdict == &*winner)
            continue;
        QCOMPARE(int(verdict.kind), int(Kind::Changed));
        QCOMPARE(verdict.remembered, remembered);
    }
    // Host names are compared without regard to case.
    QCOMPARE(TrustedCertificates(m_storeFile).Remembered(u"server.example"_s, 443).fingerprint,
             std::optional<QString>(remembered));
}

QTEST_GUILESS_MAIN(TestRestTrustOnFirstUse)
#include "tst_rest_trust_on_first_use.moc"
