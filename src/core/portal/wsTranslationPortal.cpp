/*
 * Builds the request envelopes of the portal's eight SOAP operations and turns their answers into
 * the header's structs, on top of the Soap layer's writer, reader and element tree. Each Envelopes
 * function gives Soap::WriteRequest the operation name and a callback that writes the parameters
 * in order. Each Answers function reads the response element named after the operation plus
 * "Response" and walks its children with the helpers at the top. Optional members are filled only
 * when their element is present, while an absent required integer fails the whole answer with a
 * KorvexError. RegisterTypes declares the same operations and array item names to the Soap
 * registry.
 */
#include "portal/wsTranslationPortal.h"

#include "portal/SoapLayer.h"
#include "protocol/KorvexError.h"

using namespace Qt::StringLiterals;

namespace wsTranslationPortal {

namespace {

using Soap::TElement;

// Sets the target only when the child exists; otherwise the target keeps what it held, which in
// the freshly made structs below is nullopt, so an absent element and an empty one stay distinct.
void optionalText(const TElement& AParent, const QString& AName, std::optional<QString>& ATarget)
{
    if (const TElement* child = AParent.Child(AName))
        ATarget = child->Text;
}

// Same rule as optionalText, but the child's content is taken through AsBytes.
void optionalBytes(const TElement& AParent, const QString& AName, std::optional<QByteArray>& ATarget)
{
    if (const TElement* child = AParent.Child(AName))
        ATarget = child->AsBytes();
}

// A missing child fails with a message naming both elements, e.g. "SOAP: <Language> lacks <ID>"; a
// present one is handed to AsInt.
qint64 requiredInt(const TElement& AParent, const QString& AName)
{
    const TElement* child = AParent.Child(AName);
    if (!child)
        throw KorvexError(u"SOAP: <%1> lacks <%2>"_s.arg(AParent.Name, AName));
    return child->AsInt();
}

// The items of an array result: Response/<AResult>/<AItem>*. A missing result element is an empty array.
std::vector<const TElement*> items(const TElement& AResponse, const QString& AResult, const QString& AItem)
{
    const TElement* result = AResponse.Child(AResult);
    return result ? result->ChildrenNamed(AItem) : std::vector<const TElement*>{};
}

// Writes one <string> per value inside the wrapper; an empty list still yields an empty wrapper,
// because the start and end are written regardless.
void writeStrings(QXmlStreamWriter& AXml, const QString& AName, const QStringList& AValues)
{
    AXml.writeStartElement(AName);
    for (const QString& value : AValues)
        Soap::WriteText(AXml, u"string"_s, value);
    AXml.writeEndElement();
}

} // namespace

// Gives the enumerator's own identifier, which is the form the envelope sends; a value outside the
// enumeration falls through the switch to an empty string.
QString TypeOfFileName(TypeOfFile AType)
{
    switch (AType) {
    case TypeOfFile::tofDesktopLibrary: return u"tofDesktopLibrary"_s;
    case TypeOfFile::tofDesktopLibrarySource: return u"tofDesktopLibrarySource"_s;
    case TypeOfFile::tofServerLibrary: return u"tofServerLibrary"_s;
    case TypeOfFile::tofServerLibrarySource: return u"tofServerLibrarySource"_s;
    case TypeOfFile::tofResourceFile: return u"tofResourceFile"_s;
    case TypeOfFile::tofXmlLanguageFile: return u"tofXmlLanguageFile"_s;
    case TypeOfFile::tofPascalSource: return u"tofPascalSource"_s;
    case TypeOfFile::tofCSharpSource: return u"tofCSharpSource"_s;
    }
    return {};
}

namespace Envelopes {

QByteArray Login(const QString& LoginName, const QString& Password, qint64 ApiVer)
{
    return Soap::WriteRequest(Namespace, u"Login"_s, [&](QXmlStreamWriter& xml) {
        Soap::WriteText(xml, u"LoginName"_s, LoginName);
        Soap::WriteText(xml, u"Password"_s, Password);
        Soap::WriteInt(xml, u"ApiVer"_s, ApiVer);
    });
}

QByteArray Logoff()
{
    return Soap::WriteRequest(Namespace, u"Logoff"_s, {});
}

QByteArray GetLanguages()
{
    return Soap::WriteRequest(Namespace, u"GetLanguages"_s, {});
}

QByteArray GetLanguageFile(qint64 Language, TypeOfFile Typ)
{
    return Soap::WriteRequest(Namespace, u"GetLanguageFile"_s, [&](QXmlStreamWriter& xml) {
        Soap::WriteInt(xml, u"Language"_s, Language);
        // The file type is sent by name through TypeOfFileName, not as its number.
        Soap::WriteText(xml, u"Typ"_s, TypeOfFileName(Typ));
    });
}

QByteArray PutTexts(const std::vector<Text>& Texts)
{
    return Soap::WriteRequest(Namespace, u"PutTexts"_s, [&](QXmlStreamWriter& xml) {
        // Every text becomes a <Text> inside one <Texts> wrapper, with its members written in this
        // fixed order; an empty vector gives an empty wrapper.
        xml.writeStartElement(u"Texts"_s);
        for (const Text& text : Texts) {
            xml.writeStartElement(u"Text"_s);
            Soap::WriteOptionalText(xml, u"ID"_s, text.ID);
            Soap::WriteOptionalBytes(xml, u"CZ"_s, text.CZ);
            Soap::WriteOptionalBytes(xml, u"I"_s, text.I);
            Soap::WriteOptionalBytes(xml, u"EN"_s, text.EN);
            Soap::WriteOptionalBytes(xml, u"DE"_s, text.DE);
            Soap::WriteOptionalBytes(xml, u"SK"_s, text.SK);
            Soap::WriteOptionalBytes(xml, u"PL"_s, text.PL);
            Soap::WriteOptionalBytes(xml, u"RO"_s, text.RO);
            Soap::WriteOptionalText(xml, u"A"_s, text.A);
            Soap::WriteOptionalText(xml, u"C"_s, text.C);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

QByteArray CheckTexts()
{
    return Soap::WriteRequest(Namespace, u"CheckTexts"_s, {});
}

QByteArray Commit(const QStringList& ResolveByDeleting, const QStringList& ResolveByPreserving)
{
    return Soap::WriteRequest(Namespace, u"Commit"_s, [&](QXmlStreamWriter& xml) {
        // Both lists are always written, even when empty, with the deleting list first.
        writeStrings(xml, u"ResolveByDeleting"_s, ResolveByDeleting);
        writeStrings(xml, u"ResolveByPreserving"_s, ResolveByPreserving);
    });
}

QByteArray GetTexts(qint64 Language)
{
    return Soap::WriteRequest(Namespace, u"GetTexts"_s,
                              [&](QXmlStreamWriter& xml) { Soap::WriteInt(xml, u"Language"_s, Language); });
}

} // namespace Envelopes

namespace Answers {

// Only validates the answer through ReadResponse and discards the parsed tree. The expected
// element name is derived, e.g. "Login" expects <LoginResponse>, so AOperation must be the exact
// operation name.
void Empty(const QByteArray& AAnswer, const QString& AOperation)
{
    (void)Soap::ReadResponse(AAnswer, AOperation + u"Response"_s);
}

std::vector<Language> GetLanguages(const QByteArray& AAnswer)
{
    const TElement response = Soap::ReadResponse(AAnswer, u"GetLanguagesResponse"_s);
    std::vector<Language> languages;
    for (const TElement* item : items(response, u"GetLanguagesResult"_s, u"Language"_s)) {
        Language language;
        // ID is required: a single <Language> without it fails the whole answer rather than being
        // skipped.
        language.ID = requiredInt(*item, u"ID"_s);
        optionalText(*item, u"SysName"_s, language.SysName);
        optionalText(*item, u"PubName"_s, language.PubName);
        languages.push_back(std::move(language));
    }
    return languages;
}

QByteArray GetLanguageFile(const QByteArray& AAnswer)
{
    const TElement response = Soap::ReadResponse(AAnswer, u"GetLanguageFileResponse"_s);
    const TElement* result = response.Child(u"GetLanguageFileResult"_s);
    // A missing result gives an empty array, which a caller cannot tell apart from an empty file.
    return result ? result->AsBytes() : QByteArray();
}

std::vector<OldText> CheckTexts(const QByteArray& AAnswer)
{
    const TElement response = Soap::ReadResponse(AAnswer, u"CheckTextsResponse"_s);
    std::vector<OldText> texts;
    // OldText carries RU but no I, so the members read here differ from those PutTexts writes.
    for (const TElement* item : items(response, u"CheckTextsResult"_s, u"OldText"_s)) {
        OldText text;
        optionalText(*item, u"ID"_s, text.ID);
        optionalBytes(*item, u"CZ"_s, text.CZ);
        optionalBytes(*item, u"SK"_s, text.SK);
        optionalBytes(*item, u"EN"_s, text.EN);
        optionalBytes(*item, u"DE"_s, text.DE);
        optionalBytes(*item, u"PL"_s, text.PL);
        optionalBytes(*item, u"RO"_s, text.RO);
        optionalBytes(*item, u"RU"_s, text.RU);
        texts.push_back(std::move(text));
    }
    return texts;
}

CommitResult Commit(const QByteArray& AAnswer)
{
    const TElement response = Soap::ReadResponse(AAnswer, u"CommitResponse"_s);
    const TElement* result = response.Child(u"CommitResult"_s);
    // Unlike the array answers, a missing result is an error here; each of the seven counters
    // below is also required, and one absent counter fails the whole answer.
    if (!result)
        throw KorvexError(u"SOAP: <CommitResponse> lacks <CommitResult>"_s);
    CommitResult commit;
    commit.New = requiredInt(*result, u"New"_s);
    commit.Changed = requiredInt(*result, u"Changed"_s);
    commit.Activated = requiredInt(*result, u"Activated"_s);
    commit.Deactivated = requiredInt(*result, u"Deactivated"_s);
    commit.InfosChanged = requiredInt(*result, u"InfosChanged"_s);
    commit.AuthorsChanged = requiredInt(*result, u"AuthorsChanged"_s);
    commit.CategoriesChanged = requiredInt(*result, u"CategoriesChanged"_s);
    return commit;
}

std::vector<TrText> GetTexts(const QByteArray& AAnswer)
{
    const TElement response = Soap::ReadResponse(AAnswer, u"GetTextsResponse"_s);
    std::vector<TrText> texts;
    // Both members are optional, so an item with neither child still adds an empty TrText to the
    // list.
    for (const TElement* item : items(response, u"GetTextsResult"_s, u"TrText"_s)) {
        TrText text;
        optionalText(*item, u"I"_s, text.I);
        optionalBytes(*item, u"T"_s, text.T);
        texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace Answers

void RegisterTypes()
{
    Soap::TInterfaceInfo info;
    info.Name = u"wsSoap"_s;
    info.Namespace = Namespace;
    info.Operations = {u"Login"_s,      u"Logoff"_s, u"GetLanguages"_s, u"GetLanguageFile"_s,
                       u"PutTexts"_s,   u"CheckTexts"_s, u"Commit"_s,   u"GetTexts"_s};
    // Maps each array type to its item element; these are the item names passed to items() and
    // written by writeStrings, e.g. ArrayOfLanguage to Language and ArrayOfString to string.
    info.ArrayItems = {{u"ArrayOfText"_s, u"Text"_s},
                       {u"ArrayOfLanguage"_s, u"Language"_s},
                       {u"ArrayOfTrText"_s, u"TrText"_s},
                       {u"ArrayOfOldText"_s, u"OldText"_s},
                       {u"ArrayOfString"_s, u"string"_s}};
    info.Types = {u"Text"_s, u"Language"_s, u"TrText"_s, u"OldText"_s, u"CommitResult"_s, u"TypeOfFile"_s};
    // The header asks for this to run once, at program start.
    Soap::TRegistry::Instance().Register(std::move(info));
}

} // namespace wsTranslationPortal
