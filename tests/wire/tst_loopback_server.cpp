// The loopback server itself: every wire test trusts what it records and what it plays, so its reading of
// split requests, its refusal of unscripted ones and its certificate are checked here with a bare socket.
#include "LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Body is 26 bytes including the trailing \r\n. That line ending counts toward Content-Length, so
// the server must keep it inside the body.
const QByteArray Body = QByteArrayLiteral("{\"_parameters\":[\"\",\"A\"]}\r\n");
// Content-Length is computed from Body.size(), so Head always announces exactly 26 body bytes.
const QByteArray Head = "POST /datasnap/rest/TTarvikMethods/%22Execute%22 HTTP/1.1\r\n"
                        "Host: 127.0.0.1\r\n"
                        "Content-Type: application/json\r\n"
                        "Content-Length: " +
                        QByteArray::number(Body.size()) + "\r\n\r\n";

// Reads one whole HTTP answer (head and announced body) from a blocking socket.
QByteArray readAnswer(QAbstractSocket& socket)
{
    // expected stays -1 until the blank line ending the head has arrived. Until then the loop
    // cannot know how many bytes make up the answer.
    QByteArray bytes;
    qsizetype expected = -1;
    while (expected < 0 || bytes.size() < expected) {
        // The loop waits only when nothing is buffered. After 5 seconds of silence it returns
        // whatever has arrived, possibly a partial answer.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(5000))
            break;
        bytes += socket.readAll();
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
        if (expected < 0 && headEnd >= 0) {
            // This looks for the literal "Content-Length: ", 16 characters, and parses the digits
            // up to the next \r\n. For example, a head ending at index 100 with a length of 26
            // gives expected = 100 + 4 + 26 = 130.
            const qsizetype at = bytes.indexOf("Content-Length: ");
            expected = headEnd + 4 + bytes.mid(at + 16, bytes.indexOf("\r\n", at) - at - 16).toLongLong();
        }
    }
    return bytes;
}

} // namespace

class TestLoopbackHttpServer final : public QObject
{
    Q_OBJECT

private slots:
    void readsRequestHoweverItIsSplit_data()
    {
        // Each cut is an end offset. The test appends the full length itself, so an empty list
        // sends the whole request in one write.
        QTest::addColumn<QList<qsizetype>>("cuts"); // offsets into head + body where a segment ends
        const qsizetype all = Head.size() + Body.size();
        QTest::newRow("one segment") << QList<qsizetype>{};
        QTest::newRow("inside the request line") << QList<qsizetype>{7};
        // Head.size() - 1 ends the first segment after the final \r of the blank line, leaving its
        // \n for the second segment.
        QTest::newRow("between \\r and \\n of the blank line") << QList<qsizetype>{Head.size() - 1};
        QTest::newRow("head, then body in two") << QList<qsizetype>{Head.size(), Head.size() + 10};
        QList<qsizetype> everyByte;
        // Cuts at 1 through all - 1 send every byte of the request as its own write.
        for (qsizetype i = 1; i < all; ++i)
            everyByte.append(i);
        QTest::newRow("byte by byte") << everyByte;
    }

    void readsRequestHoweverItIsSplit()
    {
        QFETCH(const QList<qsizetype>, cuts);
        LoopbackHttpServer server;
        server.enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"ok\"")));
        QTcpSocket socket;
        // Disabling Nagle's algorithm lets each small write leave as its own segment instead of
        // being coalesced, so the server really sees the split.
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket.connectToHost(LoopbackHttpServer::host(), server.port());
        QVERIFY(socket.waitForConnected(5000));

        const QByteArray request = Head + Body;
        qsizetype from = 0;
        // The request's total size is appended as the final cut, so the last piece is always sent.
        for (const qsizetype cut : cuts + QList<qsizetype>{request.size()}) {
            socket.write(request.mid(from, cut - from));
            // Waiting for each piece to be written keeps the pieces from merging in the socket's
            // own buffer.
            QVERIFY(socket.waitForBytesWritten(5000));
            from = cut;
        }
        const QByteArray answer = readAnswer(socket);

        QVERIFY2(answer.startsWith("HTTP/1.1 200 OK\r\n"), answer.constData());
        QVERIFY(answer.endsWith("\r\n\r\n{\"result\":[\"ok\"]}"));
        const QList<RecordedRequest> requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, "POST");
        QCOMPARE(requests[0].target, "/datasnap/rest/TTarvikMethods/%22Execute%22");
        QCOMPARE(requests[0].header("content-type"), "application/json");
        QCOMPARE(requests[0].body, Body); // the trailing \r\n belongs to the body, not to a next request
        // Both timestamps must be set, and the answer cannot come before the request started.
        QVERIFY(requests[0].startedNs >= 0 && requests[0].answeredNs >= requests[0].startedNs);
        QVERIFY2(server.deviations().isEmpty(), qPrintable(server.deviations()));
    }

    // Two requests in one write get their answers in order, the second held back while the first is delayed.
    void answersRequestsOfOneConnectionInTurn()
    {
        LoopbackHttpServer server;
        const ScriptedAnswer first = ScriptedAnswer::result(QByteArrayLiteral("1"));
        const ScriptedAnswer second = ScriptedAnswer::result(QByteArrayLiteral("2"));
        // The first answer is held 50 ms. The second answer must still come after it, never ahead
        // of it, even though both requests are already buffered.
        server.enqueue(first.after(50ms));
        server.enqueue(second);
        QTcpSocket socket;
        socket.connectToHost(LoopbackHttpServer::host(), server.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(Head + Body + Head + Body);

        // The exact concatenation is expected: two answers in order, nothing between them and
        // nothing after.
        const QByteArray expected = first.wireBytes() + second.wireBytes();
        QByteArray answers;
        while (answers.size() < expected.size() && socket.waitForReadyRead(5000))
            answers += socket.readAll();
        QCOMPARE(answers, expected);
        const QList<RecordedRequest> requests = server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].body, Body);
        // Both records carry the same connection, which shows the server kept both requests on one
        // connection and did not treat the second as new.
        QCOMPARE(requests[0].connection, requests[1].connection);
        QVERIFY(requests[1].answeredNs > requests[0].answeredNs);
    }

    // The answers that misbehave on purpose do exactly that: a close without a byte, a body that drips, a length
    // claimed and never delivered, a body compressed as announced.
    void playsMisbehaviourAsScripted()
    {
        LoopbackHttpServer server;
        const ScriptedAnswer abc = ScriptedAnswer::result(QByteArrayLiteral("\"abc\""));
        // The four scripted answers are consumed in queue order, one per exchange below. That is
        // why the exchanges must run in this order.
        server.enqueue(ScriptedAnswer::closeWithoutAnswer());
        server.enqueue(abc.dripped(20ms));
        server.enqueue(abc.claiming(1 << 28));
        server.enqueue(abc.compressed("gzip"));
        // Each exchange opens a fresh connection, sends one request, and hands the socket to the
        // given reader.
        const auto exchange = [&](const auto& read) {
            QTcpSocket socket;
            socket.connectToHost(LoopbackHttpServer::host(), server.port());
            if (!socket.waitForConnected(5000))
                return QByteArray("no connection");
            socket.write(Head + Body);
            return read(socket);
        };

        QCOMPARE(exchange([](QTcpSocket& socket) {
                     QByteArray bytes;
                     while (socket.waitForReadyRead(5000))
                         bytes += socket.readAll();
                     // An empty byte string is returned only if the peer closed without sending
                     // anything. A socket still connected after 5 seconds of silence yields "still
                     // open" instead.
                     return socket.state() == QAbstractSocket::UnconnectedState ? bytes : QByteArray("still open");
                 }),
                 QByteArray());

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(exchange(readAnswer), abc.wireBytes());
        // A dripped answer sends its body bytes 20 ms apart, so n body bytes take at least 20 × (n
        // − 1) ms.
        QCOMPARE_GE(clock.elapsed(), 20 * (abc.body().size() - 1));

        const QByteArray claimed = exchange([](QTcpSocket& socket) {
            QByteArray bytes;
            // This reads only until the body's last characters. readAnswer would keep waiting for
            // the 1 << 28 = 268435456 bytes announced, which never come.
            while (!bytes.endsWith("\"abc\"]}") && socket.waitForReadyRead(5000))
                bytes += socket.readAll();
            return bytes;
        });
        QVERIFY2(claimed.contains("\r\nContent-Length: 268435456\r\n\r\n{\"result\":[\"abc\"]}"), claimed.constData());

        const QByteArray compressed = exchange(readAnswer);
        QVERIFY(compressed.contains("\r\nContent-Encoding: gzip\r\n"));
        // The bytes 0x1f 0x8b are the gzip magic number, so the body right after the head is
        // really compressed.
        QVERIFY(compressed.contains("\r\n\r\n\x1f\x8b")); // the gzip magic begins the body
        // requestCount is 4 because the close-without-answer exchange also counts as a received
        // request.
        QCOMPARE(server.requestCount(), 4);
        QVERIFY2(server.deviations().isEmpty(), qPrintable(server.deviations()));
    }

    void failsTheTestOnWhatWasNotScripted_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        // Nothing is enqueued in this test, so even a well-formed request finds no answer and gets
        // the server's 599.
        QTest::newRow("no answer left") << (Head + Body) << QByteArray("599");
        QTest::newRow("no request line") << QByteArray("hello\r\n\r\n") << QByteArray("400");
        // A chunked request body is refused with 400, so only requests with a Content-Length are
        // read.
        QTest::newRow("chunked body")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
            << QByteArray("400");
    }

    void failsTheTestOnWhatWasNotScripted()
    {
        QFETCH(const QByteArray, request);
        QFETCH(const QByteArray, status);
        LoopbackHttpServer server;
        QTcpSocket socket;
        socket.connectToHost(LoopbackHttpServer::host(), server.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(request);

        QVERIFY(readAnswer(socket).startsWith(QByteArray("HTTP/1.1 " + status)));
        // Besides the error status, the server flags the run, so the checks that follow every wire
        // test would fail.
        QVERIFY(server.hadUnexpectedRequest());
        QVERIFY(!server.deviations().isEmpty());
    }

    void servesTlsWithCertificateForLocalhost_data()
    {
        QTest::addColumn<QString>("peerName");
        QTest::newRow("host name") << u"localhost"_s;
        QTest::newRow("address") << u"127.0.0.1"_s;
    }

    // A client that trusts the certificate finds it valid for both names the tests connect by.
    void servesTlsWithCertificateForLocalhost()
    {
        QFETCH(const QString, peerName);
        const SelfSignedCertificate identity = SelfSignedCertificate::make();
        LoopbackHttpServer server(identity);
        server.enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"tls\"")));
        QSslSocket socket;
        QSslConfiguration configuration = socket.sslConfiguration();
        // Only this certificate is trusted as a CA, so a valid handshake proves the server
        // presents exactly that certificate.
        configuration.setCaCertificates({identity.certificate()});
        socket.setSslConfiguration(configuration);
        // The socket always connects to host()'s address but verifies against peerName. Each row
        // therefore checks one name that the certificate must list.
        socket.connectToHostEncrypted(LoopbackHttpServer::host(), server.port(), peerName);

        QVERIFY2(socket.waitForEncrypted(5000), qPrintable(socket.errorString()));
        QVERIFY(socket.sslHandshakeErrors().isEmpty());
        QCOMPARE(socket.peerCertificate(), identity.certificate());
        socket.write(Head + Body);
        QVERIFY(readAnswer(socket).endsWith("{\"result\":[\"tls\"]}"));
        // value(0) gives a default record when nothing was recorded, so a missing request fails
        // the compare instead of crashing.
        QCOMPARE(server.requests().value(0).body, Body);
    }
};

QTEST_GUILESS_MAIN(TestLoopbackHttpServer)
#include "tst_loopback_server.moc"
