// Reading a translation portal answer as the SOAP layer does: any bytes give the typed result or a KorvexError
// with a message, never a crash, a hang or a runaway depth.

#include "FuzzSupport.h"
#include "portal/wsTranslationPortal.h"
#include "protocol/KorvexError.h"

#include <QByteArray>

namespace {

template <typename Read>
void readAs(const QByteArray& AAnswer, Read&& ARead)
{
    try {
        ARead(AAnswer);
    } catch (const KorvexError& failure) {
        FuzzRequire(!failure.message().isEmpty(), "a failure without a message",
                    std::string_view(AAnswer.constData(), std::size_t(AAnswer.size())));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray answer(reinterpret_cast<const char*>(data), qsizetype(size));
    using namespace wsTranslationPortal;
    readAs(answer, [](const QByteArray& a) { (void)Answers::GetLanguages(a); });
    readAs(answer, [](const QByteArray& a) { (void)Answers::GetLanguageFile(a); });
    readAs(answer, [](const QByteArray& a) { (void)Answers::CheckTexts(a); });
    readAs(answer, [](const QByteArray& a) { (void)Answers::Commit(a); });
    readAs(answer, [](const QByteArray& a) { (void)Answers::GetTexts(a); });
    readAs(answer, [](const QByteArray& a) { Answers::Empty(a, QStringLiteral("Login")); });
    return 0;
}
