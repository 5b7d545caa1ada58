#include "storage/TALNCrypt.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

constexpr int Base64LineLength = 76;

// The stream runs the same way in both directions: each byte is XORed with the key's high byte, and the key
// advances with the scrambled byte, so unscrambling needs the scrambled bytes it reads.
quint16 advance(quint16 key, quint8 scrambled)
{
    return quint16((quint32(key + scrambled) * 52845u + 22719u) & 0xFFFFu);
}

QByteArray decodeBase64(const QString& stored, bool* valid)
{
    QByteArray compact = stored.toLatin1();
    compact.removeIf([](char c) { return c == '\r' || c == '\n'; });
    const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    // Characters outside Latin-1 turn into '?', which the decoder refuses like any other stray character.
    *valid = bool(decoded);
    return decoded.decoded;
}

QByteArray unscrambleBytes(const QByteArray& scrambled, quint16 key)
{
    QByteArray clear(scrambled.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        const auto c = quint8(scrambled[i]);
        clear[i] = char(c ^ quint8(key >> 8));
        key = advance(key, c);
    }
    return clear;
}

} // namespace

QString ScrambleText(const QString& text, quint16 key)
{
    const QByteArray clear = text.toUtf8();
    QByteArray scrambled(clear.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < clear.size(); ++i) {
        const auto c = quint8(quint8(clear[i]) ^ quint8(key >> 8));
        scrambled[i] = char(c);
        key = advance(key, c);
    }
    const QByteArray base64 = scrambled.toBase64();
    QString lines;
    lines.reserve(base64.size() + base64.size() / Base64LineLength * 2);
    for (qsizetype start = 0; start < base64.size(); start += Base64LineLength) {
        if (start > 0)
            lines += QStringLiteral("\r\n");
        lines += QLatin1StringView(base64.mid(start, Base64LineLength));
    }
    return lines;
}

QString UnscrambleText(const QString& stored, quint16 key)
{
    if (std::optional<QString> text = TryUnscrambleText(stored, key))
        return *std::move(text);
    // Damaged input: the decoder skips stray characters, and invalid UTF-8 becomes replacement characters.
    return QString::fromUtf8(unscrambleBytes(QByteArray::fromBase64(stored.toLatin1()), key));
}

std::optional<QString> TryUnscrambleText(const QString& stored, quint16 key)
{
    bool valid = false;
    const QByteArray clear = unscrambleBytes(decodeBase64(stored, &valid), key);
    if (!valid)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(clear);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
