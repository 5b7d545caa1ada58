/*
 * Tests the SOAP 1.2 client of the translation portal. RegisterTypes fills a registry entry that
 * describes the interface. The Envelopes functions build request envelopes, and the Answers
 * functions parse replies and throw the decoder's error type with messages that start with "SOAP:
 * ". The helper answer wraps a body in a reply envelope. operationOf walks a request with
 * QXmlStreamReader and returns the operation's name, its namespace and its leaf values, which the
 * data-driven rows compare.
 */
#include "portal/SoapLayer.h"
#include "portal/wsTranslationPortal.h"
#include "protocol/KorvexError.h"

#include <QTest>
#include <QXmlStreamReader>

#include <functional>

using namespace Qt::StringLiterals;
using namespace wsTranslationPortal;

namespace {

// Namespace as UTF-8 bytes, spliced into the canned replies as the default xmlns of each response
// element.
const QByteArray Ns = Namespace.toUtf8();

// An answer envelope whose body holds ABody.
QByteArray answer(const QByteArray& ABody)
{
    // ABody is spliced in unescaped, so callers supply well-formed XML, or deliberately broken XML
    // as in badAnswers.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
           "soap-envelope\"><soap:Body>" + ABody + "</soap:Body></soap:Envelope>";
}

// The operation element of a request envelope and its children as "name=text" (nested ones as name/child=text).
QStringList operationOf(const QByteArray& AEnvelope, QString* AOperation, QString* ANamespace)
{
    QXmlStreamReader xml(AEnvelope);
    QStringList path, leaves;
    QString text;
    // path holds local names from the root down: Envelope, Body, then the operation at depth 2.
    // The operation is read when path holds exactly two names, just before it is pushed.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (path.size() == 2) {
                *AOperation = xml.name().toString();
                *ANamespace = xml.namespaceUri().toString();
            }
            path << xml.name().toString();
            // text is cleared at every start and end tag, so an element records only the text
            // after its last child. Containers and empty elements therefore give no leaf, which is
            // why Logoff yields an empty list.
            text.clear();
        } else if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            // At an end tag the path still includes the closing element. Only elements below the
            // operation, with more than three names in the path, become leaves, named by the path
            // from index 3, such as Texts/Text/CZ.
            if (path.size() > 3 && !text.isEmpty())
                leaves << path.mid(3).join(u'/') + u'=' + text;
            text.clear();
            path.removeLast();
        }
    }
    // A parse error is added as a leaf, so the list comparison fails and shows the error text.
    if (xml.hasError())
        leaves << u"XML error: "_s + xml.errorString();
    return leaves;
}

} // namespace

// The translation portal's SOAP interface: the request envelope of each operation, a canned answer of each result
// type, and answers that are faults or no SOAP at all.
class TranslationPortalTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registered();
    void envelopes_data();
    void envelopes();
    void answers();
    void badAnswers_data();
    void badAnswers();
};

void TranslationPortalTest::registered()
{
    // The registry lookup below depends on this call having run first.
    RegisterTypes();
    const Soap::TInterfaceInfo* info = Soap::TRegistry::Instance().Find(u"wsSoap"_s);
    QVERIFY(info);
    // The SOAP action is the namespace followed by the operation name.
    QCOMPARE(info->SoapAction(u"GetTexts"_s), Namespace + u"GetTexts"_s);
    // ArrayItems maps an array type to the element name of its items.
    QCOMPARE(info->ArrayItems.value(u"ArrayOfOldText"_s), u"OldText"_s);
    // The 8 operations match the 8 rows of envelopes_data.
    QCOMPARE(info->Operations.size(), 8);
    QVERIFY(info->DocumentLiteral);
    QCOMPARE(info->Encoding, u"UTF-8"_s);
}

void TranslationPortalTest::envelopes_data()
{
    QTest::addColumn<QByteArray>("envelope");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("members");
    // The password "<&>" must be escaped in the envelope. The reader unescapes it, so the leaf
    // compares equal to the original text.
    QTest::newRow("Login") << Envelopes::Login(u"novák"_s, u"<&>"_s, 3) << u"Login"_s
                           << QStringList{u"LoginName=novák"_s, u"Password=<&>"_s, u"ApiVer=3"_s};
    QTest::newRow("Logoff") << Envelopes::Logoff() << u"Logoff"_s << QStringList{};
    QTest::newRow("GetLanguages") << Envelopes::GetLanguages() << u"GetLanguages"_s << QStringList{};
    // The enum is written by its member name, not by its number.
    QTest::newRow("GetLanguageFile") << Envelopes::GetLanguageFile(2, TypeOfFile::tofXmlLanguageFile)
                                     << u"GetLanguageFile"_s
                                     << QStringList{u"Language=2"_s, u"Typ=tofXmlLanguageFile"_s};
    Text text;
    text.ID = u"xLensOK"_s;
    text.CZ = QByteArray("OK");
    text.EN = QByteArray("\x00\xff", 2);
    // Byte members are written as Base64: "OK" as T0s= and the bytes 00 ff as AP8=. The unset Text
    // adds no leaves.
    Text empty; // nothing set: nothing written
    QTest::newRow("PutTexts") << Envelopes::PutTexts({text, empty}) << u"PutTexts"_s
                              << QStringList{u"Texts/Text/ID=xLensOK"_s, u"Texts/Text/CZ=T0s="_s,
                                             u"Texts/Text/EN=AP8="_s};
    QTest::newRow("CheckTexts") << Envelopes::CheckTexts() << u"CheckTexts"_s << QStringList{};
    // Each string of a list gets its own string element under the list's member.
    QTest::newRow("Commit") << Envelopes::Commit({u"a"_s, u"b"_s}, {u"c"_s}) << u"Commit"_s
                            << QStringList{u"ResolveByDeleting/string=a"_s, u"ResolveByDeleting/string=b"_s,
                                           u"ResolveByPreserving/string=c"_s};
    QTest::newRow("GetTexts") << Envelopes::GetTexts(7) << u"GetTexts"_s << QStringList{u"Language=7"_s};
}

void TranslationPortalTest::envelopes()
{
    QFETCH(QByteArray, envelope);
    QFETCH(QString, operation);
    QFETCH(QStringList, members);
    // The request declaration uses the uppercase "UTF-8", while the canned replies use lowercase;
    // both forms are covered by these tests.
    QVERIFY(envelope.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(envelope.contains("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"));
    QString sentOperation, sentNamespace;
    QCOMPARE(operationOf(envelope, &sentOperation, &sentNamespace), members);
    QCOMPARE(sentOperation, operation);
    QCOMPARE(sentNamespace, Namespace);
}

void TranslationPortalTest::answers()
{
    // Empty only checks that the reply is a well-formed response to the named operation, and
    // returns nothing.
    Answers::Empty(answer("<LoginResponse xmlns=\"" + Ns + "\"/>"), u"Login"_s);

    const auto languages = Answers::GetLanguages(answer(
        "<GetLanguagesResponse xmlns=\"" + Ns + "\"><GetLanguagesResult><Language><ID>1</ID><SysName>CZ</SysName>"
        "<PubName>Čeština</PubName></Language><Language><ID>3</ID></Language></GetLanguagesResult>"
        "</GetLanguagesResponse>"));
    QCOMPARE(int(languages.size()), 2);
    QCOMPARE(languages[0].ID, qint64(1));
    QCOMPARE(languages[0].PubName, std::optional<QString>(u"Čeština"_s));
    QCOMPARE(languages[1].ID, qint64(3));
    // A member missing from a reply reads as an empty optional; it is not an error.
    QVERIFY(!languages[1].SysName);

    // The result text is Base64, here decoded to the bytes 00 01 02.
    QCOMPARE(Answers::GetLanguageFile(answer("<GetLanguageFileResponse xmlns=\"" + Ns +
                                             "\"><GetLanguageFileResult>AAEC</GetLanguageFileResult>"
                                             "</GetLanguageFileResponse>")),
             QByteArray("\x00\x01\x02", 3));

    const auto old = Answers::CheckTexts(answer("<CheckTextsResponse xmlns=\"" + Ns + "\"><CheckTextsResult><OldText>"
                                                "<ID>x1</ID><RU>0J8=</RU></OldText></CheckTextsResult>"
                                                "</CheckTextsResponse>"));
    QCOMPARE(int(old.size()), 1);
    QCOMPARE(old[0].ID, std::optional<QString>(u"x1"_s));
    QCOMPARE(old[0].RU, std::optional<QByteArray>(QByteArray("\xd0\x9f")));
    QVERIFY(!old[0].CZ);

    const CommitResult commit = Answers::Commit(answer(
        "<CommitResponse xmlns=\"" + Ns + "\"><CommitResult><New>1</New><Changed>2</Changed><Activated>3</Activated>"
        "<Deactivated>4</Deactivated><InfosChanged>5</InfosChanged><AuthorsChanged>6</AuthorsChanged>"
        "<CategoriesChanged>7</CategoriesChanged></CommitResult></CommitResponse>"));
    QCOMPARE(commit.New, qint64(1));
    QCOMPARE(commit.AuthorsChanged, qint64(6));
    QCOMPARE(commit.CategoriesChanged, qint64(7));

    const auto texts = Answers::GetTexts(answer("<GetTextsResponse xmlns=\"" + Ns + "\"><GetTextsResult><TrText><I>k</I>"
                                                "<T>T0s=</T></TrText><TrText/></GetTextsResult></GetTextsResponse>"));
    QCOMPARE(int(texts.size()), 2);
    QCOMPARE(texts[0].I, std::optional<QString>(u"k"_s));
    QCOMPARE(texts[0].T, std::optional<QByteArray>(QByteArray("OK")));
    // An empty TrText still yields an entry, with both members unset.
    QVERIFY(!texts[1].I && !texts[1].T);
}

void TranslationPortalTest::badAnswers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    // A fault's reason text becomes the message after the "SOAP: " prefix.
    QTest::newRow("fault") << answer("<soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code>"
                                     "<soap:Reason><soap:Text xml:lang=\"cs\">Neplatné heslo</soap:Text></soap:Reason>"
                                     "</soap:Fault>")
                           << u"SOAP: Neplatné heslo"_s;
    // For the "not XML" and "empty" rows the expected message is empty, so badAnswers checks only
    // the prefix.
    QTest::newRow("not XML") << QByteArray("<html>502") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    // A SOAP 1.1 envelope is refused by its namespace.
    QTest::newRow("SOAP 1.1") << QByteArray("<Envelope xmlns=\"http://schemas.xmlsoap.org/soap/envelope/\"/>")
                              << u"SOAP: the answer is not a SOAP 1.2 envelope"_s;
    QTest::newRow("another response") << answer("<GetTextsResponse/>")
                                      << u"SOAP: the body holds no <CommitResponse>"_s;
    QTest::newRow("a member missing") << answer("<CommitResponse><CommitResult><New>1</New></CommitResult>"
                                                "</CommitResponse>")
                                      << u"SOAP: <CommitResult> lacks <Changed>"_s;
    QTest::newRow("not a number") << answer("<CommitResponse><CommitResult><New>x</New></CommitResult>"
                                            "</CommitResponse>")
                                  << u"SOAP: <New> is not a whole number: \"x\""_s;
    // 100 unclosed <a> elements. The depth message is expected rather than an error about unclosed
    // tags, so the depth limit of 32 is hit while reading, before the end of the text is reached.
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    QTest::newRow("too deep") << answer(deep) << u"SOAP: the answer nests deeper than 32 elements"_s;
}

// Every row is parsed as a Commit reply. A reply that does not throw fails the test, and
// exceptions of other types escape the test.
void TranslationPortalTest::badAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    try {
        (void)Answers::Commit(reply);
        QFAIL("a bad answer was taken");
    } catch (const KorvexError& failure) {
        QVERIFY(failure.message().startsWith(u"SOAP: "_s));
        if (!message.isEmpty())
            QCOMPARE(failure.message(), message);
    }
}

// Runs the slots without creating an application object. The .moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_APPLESS_MAIN(TranslationPortalTest)
#include "tst_translation_portal.moc"
