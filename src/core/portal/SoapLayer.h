#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <optional>
#include <vector>

// A small SOAP 1.2 document/literal layer on Qt's XML stream reader and writer: envelopes for one operation
// written in one namespace, answers read with their faults, and the registry of declared service interfaces
// (namespace, SOAP actions, encoding, array item names). Failures of an answer (not XML, no body, a fault, a value
// of the wrong form) are KorvexErrors with a readable message.
namespace Soap {

inline const QString EnvelopeNamespace = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

// One declared service interface.
struct TInterfaceInfo
{
    QString Name;
    QString Namespace;
    // The SOAP action of each operation: this pattern with "%operationName%" replaced, appended to the namespace.
    QString ActionPattern = QStringLiteral("%operationName%");
    QString Encoding = QStringLiteral("UTF-8");
    bool DocumentLiteral = true;
    QStringList Operations;
    // Array type name to the name of its items ("ArrayOfText" -> "Text").
    QHash<QString, QString> ArrayItems;
    QStringList Types;

    [[nodiscard]] QString SoapAction(const QString& AOperation) const;
};

// The interfaces declared at program start. Registering a name again replaces its entry.
class TRegistry final
{
public:
    static TRegistry& Instance();
    void Register(TInterfaceInfo AInfo);
    [[nodiscard]] const TInterfaceInfo* Find(const QString& AName) const;

private:
    std::vector<TInterfaceInfo> m_interfaces;
};

// Writes the envelope of one request: Envelope/Body/<AOperation xmlns=ANamespace> with what ABody writes inside.
[[nodiscard]] QByteArray WriteRequest(const QString& ANamespace, const QString& AOperation,
                                      const std::function<void(QXmlStreamWriter&)>& ABody);
// Writers of the members inside an operation or a structure, in the default namespace set by WriteRequest.
void WriteText(QXmlStreamWriter& AXml, const QString& AName, const QString& AValue);
void WriteInt(QXmlStreamWriter& AXml, const QString& AName, qint64 AValue);
void WriteBytes(QXmlStreamWriter& AXml, const QString& AName, const QByteArray& AValue);
template <typename T>
void WriteOptionalText(QXmlStreamWriter& AXml, const QString& AName, const std::optional<T>& AValue)
{
    if (AValue)
        WriteText(AXml, AName, *AValue);
}
inline void WriteOptionalBytes(QXmlStreamWriter& AXml, const QString& AName, const std::optional<QByteArray>& AValue)
{
    if (AValue)
        WriteBytes(AXml, AName, *AValue);
}

// A read element of an answer: its name, its text (for a leaf) and its child elements, in order.
struct TElement
{
    QString Name;
    QString Text;
    std::vector<TElement> Children;

    [[nodiscard]] const TElement* Child(const QString& AName) const;
    [[nodiscard]] std::vector<const TElement*> ChildrenNamed(const QString& AName) const;
    // Typed leaves; a leaf that does not read as its type fails naming it.
    [[nodiscard]] qint64 AsInt() const;
    [[nodiscard]] QByteArray AsBytes() const;
};

// Reads an answer and returns the element inside the body (the operation's response). A fault fails with its
// reason; an answer that is not a SOAP envelope fails as well. Depth and size are bounded.
[[nodiscard]] TElement ReadResponse(const QByteArray& AAnswer, const QString& AExpectedResponse);

} // namespace Soap
