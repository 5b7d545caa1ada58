// Reading escaped values back: any text is read or rejected with a KorvexError, and any text escaped with
// EscapeValue reads back as itself, each double quote as \".

#include "FuzzSupport.h"
#include "protocol/KorvexError.h"
#include "protocol/ValueEscaping.h"

#include <algorithm>
#include <QString>

namespace {

void requireRoundTrip(const QString& text)
{
    const QString escaped = EscapeValue(text);
    const bool printable = std::all_of(escaped.begin(), escaped.end(), [](QChar unit) {
        return unit.unicode() >= 32 && unit.unicode() <= 127;
    });
    if (!printable)
        FuzzFail("EscapeValue leaves a character unescaped", escaped.toStdString());
    QString back;
    try {
        back = UnescapeValue(escaped);
    } catch (const KorvexError& error) {
        FuzzFail(std::string("UnescapeValue rejects what EscapeValue wrote: ") + error.what(),
                 escaped.toStdString());
    }
    QString expected = text;
    expected.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    if (back != expected)
        FuzzFail("a value changes on a round trip through EscapeValue",
                 escaped.toStdString() + "  read back as  " + back.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    try {
        static_cast<void>(UnescapeValue(text));
    } catch (const KorvexError&) {
    }
    requireRoundTrip(text);
    return 0;
}
