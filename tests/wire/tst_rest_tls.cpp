// REST over TLS to a server with a self-signed certificate: the certificate policy is asked with what the
// handshake found, and the call goes ahead only when the policy accepts.
#include "WireTestHelpers.h"

#include <algorithm>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A certificate policy that notes what the transport asked it and answers as the test decided.
class RecordingPolicy final : public CertificatePolicy
{
public:
    struct Question
    {
        QString host;
        quint16 port = 0;
        QList<QSslCertificate> chain;
        QList<QSslError> errors;
    };

    explicit RecordingPolicy(std::optional<QString> verdict) : m_verdict(std::move(verdict)) {}

    [[nodiscard]] std::optional<QString> check(const QString& host, quint16 port,
                                               const QList<QSslCertificate>& chain,
                                               const QList<QSslError>& errors) override
    {
        const QMutexLocker lock(&m_mutex); // asked on the transport's thread
        m_questions.append({host, port, chain, errors});
        return m_verdict;
    }

    [[nodiscard]] QList<Question> questions() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_questions;
    }

private:
    const std::optional<QString> m_verdict;
    mutable QMutex m_mutex;
    QList<Question> m_questions;
};

} // namespace

class TestRestTls final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_identity = SelfSignedCertificate::make(); }
    void init() { m_server = std::make_unique<LoopbackHttpServer>(*m_identity); }
    void cleanup() { WIRE_VERIFY_AS_SCRIPTED(*m_server); }

    void callsAsCertificatePolicyDecides_data()
    {
        QTest::addColumn<bool>("ownPolicy");  // false keeps the connection's default policy
        QTest::addColumn<QString>("refusal"); // empty: the policy accepts
        QTest::newRow("default policy") << false << QString();
        QTest::newRow("accepting policy") << true << QString();
        QTest::newRow("refusing policy") << true << u"Certifikát serveru není důvěryhodný."_s;
    }

    void callsAsCertificatePolicyDecides()
    {
        QFETCH(const bool, ownPolicy);
        QFETCH(const QString, refusal);
        const auto policy = std::make_shared<RecordingPolicy>(
            refusal.isEmpty() ? std::nullopt : std::optional<QString>(refusal));
        const auto connection = WireTest::restConnectionTo(*m_server, u"HTTPS"_s);
        if (ownPolicy)
            connection->setCertificatePolicy(policy);
        if (refusal.isEmpty())
            m_server->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"tls\"")));

        QByteArray answer;
        const QString failure =
            WireTest::failureOf([&] { answer = connection->KorvexExecute(u""_s, u"Login"_s).toByteArray(); });

        if (refusal.isEmpty()) {
            QCOMPARE(failure, WireTest::Succeeded);
            QCOMPARE(answer, "\"tls\"");
            QCOMPARE(m_server->requestCount(), 1);
        } else {
            QCOMPARE(failure, refusal);
            QCOMPARE(m_server->requestCount(), 0); // not a byte of the call went to a refused server
        }
        if (!ownPolicy)
            return;
        const QList<RecordingPolicy::Question> questions = policy->questions();
        QVERIFY(!questions.isEmpty());
        QCOMPARE(questions[0].host, LoopbackHttpServer::host());
        QCOMPARE(questions[0].port, m_server->port());
        QVERIFY(!questions[0].chain.isEmpty());
        QCOMPARE(questions[0].chain.first(), m_identity->certificate());
        QVERIFY(
            std::any_of(questions[0].errors.cbegin(), questions[0].errors.cend(), [](const QSslError& error) {
                return error.error() == QSslError::SelfSignedCertificate;
            }));
    }

private:
    std::optional<SelfSignedCertificate> m_identity;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

QTEST_GUILESS_MAIN(TestRestTls)
#include "tst_rest_tls.moc"
