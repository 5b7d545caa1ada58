/*
 * Pins down how OpenUrl sorts free text into link kinds and which launchable link it builds from
 * each, using a data-driven table. It also checks that OpenUrl::Open hands the resulting URL to
 * the handler registered for its scheme. The handle slot collects every URL that QDesktopServices
 * delivers into m_opened. For that reason the open test registers this object for four schemes
 * before any Open call and unregisters them at the end; without this, the system's real handlers
 * would be launched.
 */
#include "screens/OpenUrl.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// The link service: which texts are links of which kind, the launchable link made of each, and that opening one
// reaches the system's handler for its scheme.
class LinksTest final : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // setUrlHandler names this slot by string, and QDesktopServices calls it with the URL instead
    // of starting an application, so its name and signature must stay as they are.
    void handle(const QUrl& AUrl) { m_opened << AUrl; }

private Q_SLOTS:
    void detectLinkKind_data();
    void detectLinkKind();
    void openReachesTheHandler();

private:
    // URLs received by handle, in the order Open delivered them; the indexes checked in
    // openReachesTheHandler rely on that order.
    QList<QUrl> m_opened;
};

void LinksTest::detectLinkKind_data()
{
    // Each row holds the input text, the kind expected when only the kind is asked for, and the
    // link expected when the link is asked for; an empty QString in both columns means the text is
    // no link at all.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("link");

    QTest::newRow("tel: kept, spaces removed") << u"tel:602 123 456"_s << u"tel"_s << u"tel:602123456"_s;
    QTest::newRow("tel:// kept") << u"tel://602123456"_s << u"tel"_s << u"tel://602123456"_s;
    QTest::newRow("nine digits in groups") << u"602 123 456"_s << u"tel"_s << u"tel://602123456"_s;
    QTest::newRow("nine digits together") << u"602123456"_s << u"tel"_s << u"tel://602123456"_s;
    QTest::newRow("+421 kept") << u"+421 905 123 456"_s << u"tel"_s << u"tel://+421905123456"_s;
    QTest::newRow("+420 without space") << u"+420602123456"_s << u"tel"_s << u"tel://+420602123456"_s;
    QTest::newRow("leading zero is no number") << u"012 345 678"_s << QString() << QString();
    QTest::newRow("two spaces is no number") << u"602  123 456"_s << QString() << QString();
    QTest::newRow("other prefix is no number") << u"+49 602 123 456"_s << QString() << QString();
    QTest::newRow("sms: without slashes") << u"sms://602123456"_s << u"sms"_s << u"sms:602123456"_s;
    QTest::newRow("e-mail") << u"info@firma.cz"_s << u"mailto"_s << u"mailto:info@firma.cz"_s;
    QTest::newRow("e-mail with dots") << u"jan.novak@obchod.firma.cz"_s << u"mailto"_s
                                      << u"mailto:jan.novak@obchod.firma.cz"_s;
    // With a name in angle brackets the link keeps the whole text with its spaces removed; a
    // letter beyond ASCII in that name rejects the text.
    QTest::newRow("e-mail with a name in angle brackets") << u"Jan Novak <jan@firma.cz>"_s << u"mailto"_s
                                                          << u"mailto:JanNovak<jan@firma.cz>"_s;
    QTest::newRow("letters beyond ASCII in the name") << u"Jan Novák <jan@firma.cz>"_s << QString() << QString();
    QTest::newRow("e-mail to an address literal") << u"root@[192.168.1.10]"_s << u"mailto"_s
                                                  << u"mailto:root@[192.168.1.10]"_s;
    QTest::newRow("unclosed angle bracket is a web text") << u"<jan@firma.cz"_s << QString() << QString();
    QTest::newRow("domain starting with a hyphen") << u"jan@-firma.cz"_s << QString() << QString();
    QTest::newRow("http kept") << u"http://www.firma.cz"_s << u"http"_s << u"http://www.firma.cz"_s;
    QTest::newRow("https kept") << u"https://www.firma.cz/kontakt"_s << u"https"_s
                                << u"https://www.firma.cz/kontakt"_s;
    QTest::newRow("bare host with a path") << u"www.firma.cz/o-nas"_s << u"http"_s
                                           << u"http://www.firma.cz/o-nas"_s;
    QTest::newRow("path with a space") << u"www.firma.cz/nase sluzby"_s << u"http"_s
                                       << u"http://www.firma.cz/nasesluzby"_s;
    QTest::newRow("Czech host") << u"www.květiny.cz"_s << u"http"_s << u"http://www.květiny.cz"_s;
    QTest::newRow("date with dots") << u"10.5.2017"_s << u"http"_s << u"http://10.5.2017"_s;
    QTest::newRow("ftp is a web text") << u"ftp://soubory.firma.cz"_s << u"http"_s
                                       << u"http://ftp://soubory.firma.cz"_s;
    QTest::newRow("twitter") << u"twitter://user?screen_name=firma"_s << u"twitter"_s
                             << u"twitter://user?screen_name=firma"_s;
    QTest::newRow("fb") << u"fb://page/123"_s << u"fb"_s << u"fb://page/123"_s;
    QTest::newRow("prefix compared with case") << u"HTTP://WWW.FIRMA.CZ"_s << QString() << QString();
    QTest::newRow("one word") << u"Praha"_s << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("number with spaces is no register link") << u"123 45 678"_s << QString() << QString();
}

void LinksTest::detectLinkKind()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, link);
    // The flag chooses the answer: false returns the kind, true returns the link.
    QCOMPARE(OpenUrl::DetectLinkKind(text, false), kind);
    QCOMPARE(OpenUrl::DetectLinkKind(text, true), link);
}

void LinksTest::openReachesTheHandler()
{
    for (const QString& scheme : {u"http"_s, u"mailto"_s, u"tel"_s, u"file"_s})
        QDesktopServices::setUrlHandler(scheme, this, "handle");
    QVERIFY(OpenUrl::Open(u"http://www.firma.cz/o-nas"_s));
    QVERIFY(OpenUrl::Open(u"mailto:info@firma.cz"_s));
    QVERIFY(OpenUrl::Open(u"tel://+421905123456"_s));
    QVERIFY(OpenUrl::Open(u"/tmp/doklad.pdf"_s));
    // Empty and whitespace-only input return false and reach no handler, which is why exactly four
    // URLs are counted.
    QVERIFY(!OpenUrl::Open(QString()));
    QVERIFY(!OpenUrl::Open(u"  "_s));
    QCOMPARE(m_opened.size(), 4);
    QCOMPARE(m_opened.at(0), QUrl(u"http://www.firma.cz/o-nas"_s));
    QCOMPARE(m_opened.at(1).scheme(), u"mailto"_s);
    QCOMPARE(m_opened.at(1).path(), u"info@firma.cz"_s);
    QCOMPARE(m_opened.at(2), QUrl(u"tel:+421905123456"_s)); // the form telephone handlers take
    // A plain path is opened as a local file URL and therefore reaches the file handler.
    QCOMPARE(m_opened.at(3), QUrl::fromLocalFile(u"/tmp/doklad.pdf"_s));
    for (const QString& scheme : {u"http"_s, u"mailto"_s, u"tel"_s, u"file"_s})
        QDesktopServices::unsetUrlHandler(scheme);
}

QTEST_MAIN(LinksTest)
#include "tst_links.moc"
