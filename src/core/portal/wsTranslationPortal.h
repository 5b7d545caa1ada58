#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The translation portal's SOAP service (wsSoap): it keeps the interface texts of the maker's applications in
// several languages, hands out language files and takes in new texts. The interface and its types are declared and
// registered at start so that a later caller can use them; no screen of the client calls the service. Members
// written "when set" are optional.
namespace wsTranslationPortal {

// The portal's namespace; every SOAP action is this followed by the operation's name.
inline const QString Namespace = QStringLiteral("http://translations.tarvik.example/portal/");

// A text with its translations.
struct Text
{
    std::optional<QString> ID;
    std::optional<QByteArray> CZ, I, EN, DE, SK, PL, RO;
    std::optional<QString> A, C;
};

struct Language
{
    qint64 ID = 0;
    std::optional<QString> SysName, PubName;
};

// One translated text.
struct TrText
{
    std::optional<QString> I;
    std::optional<QByteArray> T;
};

struct OldText
{
    std::optional<QString> ID;
    std::optional<QByteArray> CZ, SK, EN, DE, PL, RO, RU;
};

struct CommitResult
{
    qint64 New = 0, Changed = 0, Activated = 0, Deactivated = 0, InfosChanged = 0, AuthorsChanged = 0,
           CategoriesChanged = 0;
};

// The kinds of language file the portal produces, sent by name.
enum class TypeOfFile {
    tofDesktopLibrary,
    tofDesktopLibrarySource,
    tofServerLibrary,
    tofServerLibrarySource,
    tofResourceFile,
    tofXmlLanguageFile,
    tofPascalSource,
    tofCSharpSource,
};
[[nodiscard]] QString TypeOfFileName(TypeOfFile AType);

// The service interface, document/literal, SOAP 1.2, UTF-8. An implementation sends the envelopes of Envelopes and
// reads the answers with Answers.
class wsSoap
{
public:
    virtual ~wsSoap() = default;
    virtual void Login(const QString& LoginName, const QString& Password, qint64 ApiVer) = 0;
    virtual void Logoff() = 0;
    [[nodiscard]] virtual std::vector<Language> GetLanguages() = 0;
    [[nodiscard]] virtual QByteArray GetLanguageFile(qint64 Language, TypeOfFile Typ) = 0;
    virtual void PutTexts(const std::vector<Text>& Texts) = 0;
    [[nodiscard]] virtual std::vector<OldText> CheckTexts() = 0;
    [[nodiscard]] virtual CommitResult Commit(const QStringList& ResolveByDeleting,
                                              const QStringList& ResolveByPreserving) = 0;
    [[nodiscard]] virtual std::vector<TrText> GetTexts(qint64 Language) = 0;
};

// The request envelope of each operation.
namespace Envelopes {
[[nodiscard]] QByteArray Login(const QString& LoginName, const QString& Password, qint64 ApiVer);
[[nodiscard]] QByteArray Logoff();
[[nodiscard]] QByteArray GetLanguages();
[[nodiscard]] QByteArray GetLanguageFile(qint64 Language, TypeOfFile Typ);
[[nodiscard]] QByteArray PutTexts(const std::vector<Text>& Texts);
[[nodiscard]] QByteArray CheckTexts();
[[nodiscard]] QByteArray Commit(const QStringList& ResolveByDeleting, const QStringList& ResolveByPreserving);
[[nodiscard]] QByteArray GetTexts(qint64 Language);
} // namespace Envelopes

// The answers, by result type; each fails with a KorvexError on a fault or an answer of the wrong form.
namespace Answers {
// Login, Logoff, PutTexts: an empty response of the operation.
void Empty(const QByteArray& AAnswer, const QString& AOperation);
[[nodiscard]] std::vector<Language> GetLanguages(const QByteArray& AAnswer);
[[nodiscard]] QByteArray GetLanguageFile(const QByteArray& AAnswer);
[[nodiscard]] std::vector<OldText> CheckTexts(const QByteArray& AAnswer);
[[nodiscard]] CommitResult Commit(const QByteArray& AAnswer);
[[nodiscard]] std::vector<TrText> GetTexts(const QByteArray& AAnswer);
} // namespace Answers

// Registers the interface and its types with the SOAP layer; done once at program start.
void RegisterTypes();

} // namespace wsTranslationPortal
