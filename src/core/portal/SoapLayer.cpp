/*
 * Builds and reads SOAP 1.2 messages with Qt's XML streams. A request is an envelope whose body
 * holds one operation element, filled by a function the caller passes in. An answer is checked for
 * size, parsed into a TElement tree by the recursive readElement, then searched for a fault or the
 * expected response. Every failure throws a KorvexError prefixed with "SOAP: ".
 */
#include "portal/SoapLayer.h"

#include "protocol/KorvexError.h"

using namespace Qt::StringLiterals;

namespace Soap {

namespace {

// Checked before each element is read, so a deeply nested answer fails with a message before the
// recursion grows further.
constexpr int MaxDepth = 32;
// This is 64 MB, written as 64 shifted left by 20 bits; the error message shifts it back to 64.
constexpr qsizetype MaxAnswerBytes = qsizetype(64) << 20;

[[noreturn]] void fail(const QString& AWhat)
{
    throw KorvexError(u"SOAP: %1"_s.arg(AWhat));
}

TElement readElement(QXmlStreamReader& AXml, int ADepth)
{
    if (ADepth > MaxDepth)
        fail(u"the answer nests deeper than %1 elements"_s.arg(MaxDepth));
    TElement element;
    // name() gives the local name without its namespace, so Child and ChildrenNamed match by local
    // name only.
    element.Name = AXml.name().toString();
    while (!AXml.atEnd()) {
        switch (AXml.readNext()) {
        case QXmlStreamReader::StartElement:
            element.Children.push_back(readElement(AXml, ADepth + 1));
            break;
        // Text is appended across every Characters token, so a leaf split by entities or CDATA
        // reads as one string; text between child elements is gathered as well.
        case QXmlStreamReader::Characters:
            element.Text += AXml.text();
            break;
        case QXmlStreamReader::EndElement:
            return element;
        default:
            break;
        }
    }
    if (AXml.hasError())
        fail(AXml.errorString());
    fail(u"the answer ends inside <%1>"_s.arg(element.Name));
}

} // namespace

QString TInterfaceInfo::SoapAction(const QString& AOperation) const
{
    QString action = ActionPattern;
    // Example: namespace "urn:x/" and the default pattern give "urn:x/Login" for Login. The
    // replace works on a copy, so ActionPattern stays unchanged.
    return Namespace + action.replace(u"%operationName%"_s, AOperation);
}

TRegistry& TRegistry::Instance()
{
    static TRegistry registry;
    return registry;
}

// Linear search by name; a duplicate name overwrites the earlier entry in place and keeps its
// position.
void TRegistry::Register(TInterfaceInfo AInfo)
{
    for (TInterfaceInfo& known : m_interfaces) {
        if (known.Name == AInfo.Name) {
            known = std::move(AInfo);
            return;
        }
    }
    m_interfaces.push_back(std::move(AInfo));
}

const TInterfaceInfo* TRegistry::Find(const QString& AName) const
{
    for (const TInterfaceInfo& known : m_interfaces) {
        if (known.Name == AName)
            return &known;
    }
    return nullptr;
}

QByteArray WriteRequest(const QString& ANamespace, const QString& AOperation,
                        const std::function<void(QXmlStreamWriter&)>& ABody)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(EnvelopeNamespace, u"soap"_s);
    xml.writeStartElement(EnvelopeNamespace, u"Envelope"_s);
    xml.writeStartElement(EnvelopeNamespace, u"Body"_s);
    // Set after Body is opened, so the operation element and the unqualified names that ABody
    // writes fall in ANamespace, while Envelope and Body keep the soap prefix.
    xml.writeDefaultNamespace(ANamespace);
    xml.writeStartElement(ANamespace, AOperation);
    if (ABody)
        ABody(xml);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void WriteText(QXmlStreamWriter& AXml, const QString& AName, const QString& AValue)
{
    AXml.writeTextElement(AName, AValue);
}

void WriteInt(QXmlStreamWriter& AXml, const QString& AName, qint64 AValue)
{
    AXml.writeTextElement(AName, QString::number(AValue));
}

void WriteBytes(QXmlStreamWriter& AXml, const QString& AName, const QByteArray& AValue)
{
    AXml.writeTextElement(AName, QString::fromLatin1(AValue.toBase64()));
}

const TElement* TElement::Child(const QString& AName) const
{
    for (const TElement& child : Children) {
        if (child.Name == AName)
            return &child;
    }
    return nullptr;
}

std::vector<const TElement*> TElement::ChildrenNamed(const QString& AName) const
{
    std::vector<const TElement*> found;
    for (const TElement& child : Children) {
        if (child.Name == AName)
            found.push_back(&child);
    }
    return found;
}

qint64 TElement::AsInt() const
{
    bool ok = false;
    // Whitespace around the number is allowed; anything else, an empty leaf included, fails and
    // quotes up to 40 characters of the text.
    const qint64 value = Text.trimmed().toLongLong(&ok);
    if (!ok)
        fail(u"<%1> is not a whole number: \"%2\""_s.arg(Name, Text.left(40)));
    return value;
}

QByteArray TElement::AsBytes() const
{
    const auto decoded = QByteArray::fromBase64Encoding(Text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        fail(u"<%1> is not Base64"_s.arg(Name));
    return *decoded;
}

TElement ReadResponse(const QByteArray& AAnswer, const QString& AExpectedResponse)
{
    if (AAnswer.size() > MaxAnswerBytes)
        fail(u"the answer is larger than %1 MB"_s.arg(MaxAnswerBytes >> 20));
    QXmlStreamReader xml(AAnswer);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {}
    if (xml.hasError() || xml.atEnd())
        fail(xml.hasError() ? xml.errorString() : u"the answer holds no element"_s);
    // Both the local name and the namespace must match, so a SOAP 1.1 envelope is refused.
    if (xml.name() != u"Envelope"_s || xml.namespaceUri() != EnvelopeNamespace)
        fail(u"the answer is not a SOAP 1.2 envelope"_s);
    const TElement envelope = readElement(xml, 0);
    const TElement* body = envelope.Child(u"Body"_s);
    if (!body)
        fail(u"the envelope has no body"_s);
    // A fault takes precedence over the expected response; its message is the first Reason/Text,
    // trimmed.
    if (const TElement* fault = body->Child(u"Fault"_s)) {
        const TElement* reason = fault->Child(u"Reason"_s);
        const TElement* text = reason ? reason->Child(u"Text"_s) : nullptr;
        fail(text ? text->Text.trimmed() : u"fault without a reason"_s);
    }
    const TElement* response = body->Child(AExpectedResponse);
    if (!response)
        fail(u"the body holds no <%1>"_s.arg(AExpectedResponse));
    return *response;
}

} // namespace Soap
