// A length the server only claims commits no memory: a header or length prefix announcing the largest answer
// allowed, followed by a few bytes and silence, must not make the client hold that much while it waits.
#include "LoopbackTcpServer.h"
#include "protocol/TcpFrame.h"
#include "WireTestHelpers.h"

#include <QFile>
#include <QTest>

#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Resident bytes of this process, as Linux counts them.
qint64 residentBytes()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

const QByteArray FewBytes = QByteArrayLiteral("{\"result\":[\"only these bytes come");

} // namespace

class TestClaimedLength final : public QObject
{
    Q_OBJECT

private slots:
    void holdsNoMemoryForClaim_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("REST, Content-Length") << false;
        QTest::newRow("TCP, length prefix") << true;
    }

    void holdsNoMemoryForClaim()
    {
        QFETCH(const bool, tcp);
        LoopbackHttpServer http;
        LoopbackTcpServer frames;
        auto connection = WireTest::restConnectionTo(http);
        if (tcp) {
            frames.enqueue({QByteArray::fromStdString(TcpFrame::Header(MaxAnswerBytes)) + FewBytes, false});
            connection->LoginProtocol = TTALNLoginProtocol::tlpDataSnap;
            connection->LoginPort = QString::number(frames.port());
        } else {
            http.enqueue(ScriptedAnswer::json(FewBytes).claiming(qint64(MaxAnswerBytes)));
        }
        connection->setTimeout(1500ms);

        const qint64 before = residentBytes();
        QVERIFY(before > 0);
        QString failure;
        std::thread call([&] { failure = WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"GetBrowse"_s); }); });
        std::this_thread::sleep_for(800ms); // the claim came long ago; the time-out is still to come
        const qint64 held = residentBytes() - before;
        call.join();

        QVERIFY2(held < (32 << 20), qPrintable(u"%1 MB held for a claim of 256 MiB"_s.arg(held >> 20)));
        QCOMPARE(failure, u"The server did not answer within 1.5 seconds."_s);
        QVERIFY2(http.deviations().isEmpty(), qPrintable(http.deviations()));
        QVERIFY2(frames.deviations().isEmpty(), qPrintable(frames.deviations()));
    }
};

QTEST_GUILESS_MAIN(TestClaimedLength)
#include "tst_claimed_length.moc"
