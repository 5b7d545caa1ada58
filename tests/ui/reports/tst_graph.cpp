/*
 * Drives the graph screen through a signed-in window against the demo server. It covers the pure
 * size and scale rules, then fitting, zooming and reloading a loaded graph, a graph the server
 * precedes with a pick from a list, replies that hold no usable picture, and exporting the
 * picture. Each test gets a fresh SignedInWindow from init, which cleanup stops again; the server
 * and the temporary home last for the whole run. Bad replies are built here as minimal PNG bytes
 * wrapped in a result stream. The parameters the session recorded are read back as JSON to check
 * the size that was asked for.
 */
#include "BrowseReplies.h"
#include "SignedInWindow.h"
#include "browse/TBrowseListParts.h"
#include "browse/TTALNListViewBrowse.h"
#include "browse/TTransportBrowseScreen.h"
#include "net/DemoServer.h"
#include "reports/ReportsScreens.h"
#include "reports/TGraph.h"
#include "session/TSession.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Bitwise CRC-32 as PNG chunks carry it: start from all ones, fold each byte in from the low bit,
// and invert at the end. 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so
// the polynomial is XORed in only on a set bit.
quint32 crc32(const QByteArray& ABytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : ABytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFF;
}

// Writes the four bytes of AValue highest first, the byte order PNG uses for lengths, sizes and
// CRCs. For example, 600 appends 00 00 02 58.
void appendBigEndian(QByteArray& AOut, quint32 AValue)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        AOut.append(char((AValue >> shift) & 0xFF));
}

// The length counts only AData, while the CRC covers type and data together. An empty IDAT or IEND
// therefore still gets a four-byte zero length and a CRC of its type alone.
void appendChunk(QByteArray& APng, const QByteArray& AType, const QByteArray& AData)
{
    appendBigEndian(APng, quint32(AData.size()));
    APng.append(AType + AData);
    appendBigEndian(APng, crc32(AType + AData));
}

// A PNG that claims a size in its header and holds no pixels: the size is all a reader learns before decoding.
QByteArray pngHeaderOnly(quint32 AWidth, quint32 AHeight)
{
    // The IHDR payload is the width, the height and the five bytes commented below, 13 bytes in
    // all.
    QByteArray header;
    appendBigEndian(header, AWidth);
    appendBigEndian(header, AHeight);
    header.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    // An empty IDAT leaves nothing to decode, so the picture's size in IHDR is the only thing
    // about it a reader can check.
    appendChunk(png, "IDAT", {});
    appendChunk(png, "IEND", {});
    return png;
}

// Wraps raw bytes as a stream result in the reply form BrowseReplies produces, so any bytes can be
// handed to the session as the picture.
QByteArray streamReply(const QByteArray& ABytes)
{
    TTarvikResultStream answer(ABytes);
    return BrowseReplies::Reply(answer);
}

// X and Y travel as JSON strings, so each is converted with toInt; a missing or non-numeric value
// gives 0.
QSize sentSize(const QString& AParameters)
{
    const QJsonObject sent = QJsonDocument::fromJson(AParameters.toUtf8()).object();
    return {sent[u"X"_s].toString().toInt(), sent[u"Y"_s].toString().toInt()};
}

} // namespace

// Graphs: the size asked of the server, fitting and zooming, the server's question before a graph, answers that
// are no picture, and sharing or saving the picture.
class GraphTest final : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Registered as the handler for file URLs, so opening a file through QDesktopServices lands
    // here and is recorded instead of starting an outside viewer.
    void handle(const QUrl& AUrl) { m_opened << AUrl; }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void requestedSize_data();
    void requestedSize();
    void fitScale_data();
    void fitScale();
    void drawnFittedAndZoomed();
    void questionBeforeGraph();
    void badAnswers_data();
    void badAnswers();
    void shareAndSave();

private:
    TFormMain& form() { return m_session->form(); }
    [[nodiscard]] TGraphScreen* screen() { return form().Find<TGraphScreen>(); }
    // The ids are stored on the session before the call, and the reload check in
    // drawnFittedAndZoomed expects these same ids to be sent again. settle lets the request and
    // its reply run before the test looks at the screen.
    void open(const QString& AGraph, const QString& AFilter = u"0"_s)
    {
        form().Session().GraphID = AGraph;
        form().Session().FilterID = AFilter;
        TGraph::GetGraph(form().Context(), AGraph, AFilter);
        SignedInWindow::settle();
    }

    // Shared by all tests; only the signed-in window is rebuilt for each test.
    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
    // Home for the whole run; initTestCase points HOME here, so exports land in its Documents
    // folder.
    QTemporaryDir m_home;
    // File URLs passed to handle, cleared at each init so every test counts from zero.
    QList<QUrl> m_opened;
};

void GraphTest::initTestCase()
{
    // Set before any window exists, so the files and settings the tests write stay out of the real
    // user's home.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(u".config"_s).toUtf8());
    // The handler is named by string, so handle must stay a slot of this object.
    QDesktopServices::setUrlHandler(u"file"_s, this, "handle");
    QString error;
    m_server = SignedInWindow::StartServer(300, error);
    // A failure in initTestCase skips every test, and the server's error text says why.
    QVERIFY2(m_server, qPrintable(error));
}

void GraphTest::init()
{
    m_opened.clear();
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
}

void GraphTest::cleanup()
{
    // The session is stopped and then destroyed, so no window or pending request carries into the
    // next test.
    m_session->stop();
    m_session.reset();
}

void GraphTest::cleanupTestCase()
{
    // The handler refers to this object, so it is removed before the object goes.
    QDesktopServices::unsetUrlHandler(u"file"_s);
}

// The rows trace the doubling rule. 400 × 300 doubles to 800 × 600, both still under 1000, so it
// doubles again to 1600 × 1200. 600 × 300 doubles to 1200 × 600 and stops because one side reached
// 1000. 1000 × 800 is doubled once.
void GraphTest::requestedSize_data()
{
    QTest::addColumn<QSize>("viewer");
    QTest::addColumn<QSize>("asked");
    QTest::newRow("small: doubled twice") << QSize(400, 300) << QSize(1600, 1200);
    QTest::newRow("one side reaches 1000 once doubled") << QSize(600, 300) << QSize(1200, 600);
    QTest::newRow("large: doubled once") << QSize(1000, 800) << QSize(2000, 1600);
}

void GraphTest::requestedSize()
{
    QFETCH(QSize, viewer);
    QFETCH(QSize, asked);
    QCOMPARE(TGraph::RequestedSize(viewer), asked);
}

// The rows expect the smaller of the two side ratios, capped at 1 when fitting. 3000 × 1500 in
// 1000 × 800 gives min(1/3, 0.533) = 1/3, and 1000 × 3200 gives min(1, 0.25) = 0.25. 500 × 400
// would give 2 but stays 1. Without fit the scale is 1 whatever the sizes.
void GraphTest::fitScale_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("viewer");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<double>("scale");
    QTest::newRow("large, fit") << QSize(3000, 1500) << QSize(1000, 800) << true << 1.0 / 3;
    QTest::newRow("large, full size") << QSize(3000, 1500) << QSize(1000, 800) << false << 1.0;
    QTest::newRow("tall, fit by height") << QSize(1000, 3200) << QSize(1000, 800) << true << 0.25;
    QTest::newRow("small, fit: never enlarged") << QSize(500, 400) << QSize(1000, 800) << true << 1.0;
    QTest::newRow("small, full size") << QSize(500, 400) << QSize(1000, 800) << false << 1.0;
}

void GraphTest::fitScale()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, viewer);
    QFETCH(bool, fit);
    QFETCH(double, scale);
    // QCOMPARE compares doubles fuzzily, so 1.0 / 3 matches a scale computed by division.
    QCOMPARE(TGraph::FitScale(picture, viewer, fit), scale);
}

void GraphTest::drawnFittedAndZoomed()
{
    open(u"1"_s);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemGraph"_s);
    TGraphView* view = screen()->ImageControlGraph();
    // The size asked for comes from the viewer's own size, so the check holds whatever size the
    // window opens at.
    const QSize asked = TGraph::RequestedSize(view->ViewerSize());
    QCOMPARE(sentSize(m_session->lastParameters(u"GetGraph"_s)), asked);
    QCOMPARE(view->Bitmap().size(), asked); // the demo server draws exactly the size asked
    QVERIFY(screen()->IsGraphFit());
    const double fitted = TGraph::FitScale(asked, view->ViewerSize(), true);
    // The picture asked for is at least twice the viewer's size, so fitting it must shrink it.
    QVERIFY(fitted < 1.0);
    QCOMPARE(view->BitmapScale(), fitted);

    // A tap shows the full size, the zoom button fits again.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
    QVERIFY(!screen()->IsGraphFit());
    QCOMPARE(view->BitmapScale(), 1.0);
    QTest::mouseClick(screen()->btnGraphZoom(), Qt::LeftButton);
    QVERIFY(screen()->IsGraphFit());
    QCOMPARE(view->BitmapScale(), fitted);

    // Ctrl+wheel and Ctrl+plus zoom in steps; Ctrl+0 fits.
    const QPointF at = view->viewport()->rect().center();
    // One wheel notch is 120 units of angle delta. With Ctrl held, it zooms one step of 1.25 and
    // leaves fit mode.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QVERIFY(!screen()->IsGraphFit());
    QCOMPARE(view->BitmapScale(), fitted * 1.25);
    // The keys go to the form rather than the view, so the zoom shortcuts work from the whole
    // window.
    QTest::keyClick(&form(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view->BitmapScale(), fitted * 1.25 * 1.25);
    QTest::keyClick(&form(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(screen()->IsGraphFit());
    QCOMPARE(view->BitmapScale(), fitted);

    // A resized window fits the picture to the new room.
    form().resize(form().width() + 150, form().height() + 100);
    // QTRY waits for the resize events that bring the new viewer size. The expected scale is
    // recomputed from that size, not taken from the old fitted value.
    QTRY_COMPARE(view->BitmapScale(), TGraph::FitScale(asked, view->ViewerSize(), true));

    // Reload asks again for the same graph.
    const int graphs = int(m_session->transport().Methods().count(u"GetGraph"_s));
    QTest::mouseClick(screen()->ButtonLoadGraph(), Qt::LeftButton);
    SignedInWindow::settle();
    QCOMPARE(int(m_session->transport().Methods().count(u"GetGraph"_s)), graphs + 1);
    // The raw JSON text is searched, so the key order and the lack of spaces are part of the
    // check.
    QVERIFY(m_session->lastParameters(u"GetGraph"_s).contains(uR"("IDGraph":"1","IDFilter":"0")"_s));
    // Both controls must carry accessible names for screen readers.
    QVERIFY(!screen()->ImageControlGraph()->accessibleName().isEmpty());
    QVERIFY(!screen()->btnGraphZoom()->accessibleName().isEmpty());
}

void GraphTest::questionBeforeGraph()
{
    open(u"7"_s); // asks for the organisation first
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemTransportBrowse"_s);
    // No picture yet: the first GetGraph was answered with the list instead.
    QVERIFY(screen()->ImageControlGraph()->Bitmap().isNull());
    // GetRow counts from 1 (periodPickedAndReloaded passes RowOf + 1), so row 2 is model row 1,
    // which is tapped below. Its JSON dump is what the pick should send.
    const QString second =
        QString::fromStdString(form().Session().PendingTransport.Browse->GetRow(2).dump());

    QTest::qWait(400); // a tap right after the list was filled is not taken
    QListView* rows = form().Find<TTransportBrowseScreen>()->ListViewTransportBrowse()->Parts().Rows;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(1, 0)).center());
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), QString());
    // Two GetGraph calls: the one that brought the question, and the one that carried the picked
    // row as its response data.
    QCOMPARE(int(m_session->transport().Methods().count(u"GetGraph"_s)), 2);
    QCOMPARE(m_session->lastResponseData(u"GetGraph"_s), second);
    QCOMPARE(m_session->activePage(), u"TabItemGraph"_s);
    QVERIFY(!screen()->ImageControlGraph()->Bitmap().isNull());
    // Both pending pieces are dropped once the graph arrives, so a later request does not carry
    // the old pick.
    QVERIFY(!form().Session().PendingTransport.Browse);
    QVERIFY(!form().Session().PendingResponse);

    // Reloading draws the same organisation's graph: the pick went with one request only, the server asks again.
    QTest::mouseClick(screen()->ButtonLoadGraph(), Qt::LeftButton);
    SignedInWindow::settle();
    // The reload sends an empty object as response data, so the server asks its question again and
    // the list comes back.
    QCOMPARE(m_session->lastResponseData(u"GetGraph"_s), u"{}"_s);
    QCOMPARE(m_session->activePage(), u"TabItemTransportBrowse"_s);
}

// Each row replaces the next GetGraph reply. Every row except the error flag ends in the generic
// message, and only the oversized header adds its size, which tells a readable but too large
// picture apart from no picture at all.
void GraphTest::badAnswers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    const QString noGraph = u"Nepodařilo se získat graf"_s;
    QTest::newRow("no picture") << streamReply("not a picture at all") << noGraph;
    QTest::newRow("empty stream") << streamReply({}) << noGraph;
    QTest::newRow("0 x 0") << streamReply(pngHeaderOnly(0, 0)) << noGraph;
    QTest::newRow("20,000 x 20,000") << streamReply(pngHeaderOnly(20000, 20000))
                                     << noGraph + u" (20000 × 20000)"_s;
    // A stream with the error flag set shows the server's own message instead of the generic one.
    TTarvikResultStream failed;
    failed.IsError = true;
    failed.ErrorMessage = u"Graf neexistuje"_s;
    QTest::newRow("error flag") << BrowseReplies::Reply(failed) << u"Graf neexistuje"_s;
    TTarvikResultString text(u"obrázek"_s);
    QTest::newRow("a string") << BrowseReplies::Reply(text) << noGraph;
    QTest::newRow("a browse, no question")
        << BrowseReplies::Browse(BrowseReplies::Texts({u"A"_s}, {{u"1"_s}})) << noGraph;
}

// A good graph is loaded first, so the test can show that a bad reply leaves it on screen.
void GraphTest::badAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    open(u"1"_s);
    const QImage before = screen()->ImageControlGraph()->Bitmap();
    QVERIFY(!before.isNull());
    // Answer replaces what the demo server returns for GetGraph, and the reload button sends the
    // request that receives it.
    m_session->transport().Answer(u"GetGraph"_s, reply);
    QTest::mouseClick(screen()->ButtonLoadGraph(), Qt::LeftButton);
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), message);
    QCOMPARE(m_session->activePage(), u"TabItemGraph"_s);
    QCOMPARE(screen()->ImageControlGraph()->Bitmap(), before); // the previous picture stays
}

void GraphTest::shareAndSave()
{
    open(u"6"_s, u"S"_s);
    QCOMPARE(m_session->takeError(), QString());
    // Sharing writes the picture into Documents under the temporary home and offers it in the
    // MessageShareFile box. Its open button passes the file URL to QDesktopServices, which reaches
    // handle.
    QTest::mouseClick(screen()->btnGraphShare(), Qt::LeftButton);
    QMessageBox* box = m_session->shell().openBox(u"MessageShareFile"_s);
    QVERIFY(box);
    box->findChild<QPushButton*>(u"btnShareOpen"_s)->click();
    QCOMPARE(m_opened.size(), 1);
    const QString path = m_opened.first().toLocalFile();
    // Documents is joined to the home set in initTestCase, so the export must follow HOME.
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(m_home.path()).filePath(u"Documents"_s));
    QVERIFY(QFileInfo(path).fileName().startsWith(u"LensExport"_s));
    // QImageReader checks the bytes, not the suffix, so this shows a real PNG the size of the
    // picture on screen.
    QCOMPARE(QImageReader(path).format(), QByteArray("png"));
    QCOMPARE(QImage(path).size(), screen()->ImageControlGraph()->Bitmap().size());

    // Ctrl+S: the save dialog; nothing is left among the documents when it is cancelled.
    const int documents = int(QDir(QDir(m_home.path()).filePath(u"Documents"_s)).entryList(QDir::Files).size());
    QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier);
    QFileDialog* dialog = nullptr;
    // The dialog appears asynchronously, so QTRY waits for it; the assignment inside keeps the
    // pointer for the steps below.
    QTRY_VERIFY((dialog = form().findChild<QFileDialog*>(u"DialogShareSave"_s)) && dialog->isVisible());
    const QString copy = QDir(m_home.path()).filePath(u"graf.png"_s);
    dialog->selectFile(copy);
    // Runs the dialog's accept slot as its own button would, saving to the selected path outside
    // Documents.
    QMetaObject::invokeMethod(dialog, "accept");
    // QTRY because the file is written after the dialog returns.
    QTRY_VERIFY(QFile::exists(copy));
    QCOMPARE(QImage(copy).size(), screen()->ImageControlGraph()->Bitmap().size());
    QCOMPARE(int(QDir(QDir(m_home.path()).filePath(u"Documents"_s)).entryList(QDir::Files).size()), documents);
}

QTEST_MAIN(GraphTest)
#include "tst_graph.moc"
