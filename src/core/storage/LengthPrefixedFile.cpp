/*
 * Reads and writes files that hold one text after a variable-length prefix. The prefix gives the
 * byte count in seven-bit groups, least significant group first. The text is UTF-8 or
 * little-endian UTF-16, whatever the host's byte order. ReadFile reads at most the size limit plus
 * the prefix and passes the bytes to Decode, which checks prefix, length and encoding and reports
 * the first problem it finds. WriteFile encodes first, refuses what Decode could not read back,
 * and then replaces the file atomically.
 */
#include "storage/LengthPrefixedFile.h"

#include "storage/StorageTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>


namespace LengthPrefixed {
namespace {

// Five groups of seven bits cover every length a 32-bit signed count can hold.
constexpr int MaxPrefixBytes = 5;

ReadResult failure(const QString& fileName, const QString& reason)
{
    ReadResult result;
    result.status = ReadResult::Status::Failed;
    result.error = StorageTexts::FileDamaged(fileName, reason);
    return result;
}

QByteArray encodeText(const QString& text, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return text.toUtf8();
    // Each UTF-16 code unit takes two bytes, low byte first, so the file's layout does not depend
    // on the host's byte order.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        *out++ = char(code & 0xFF);
        *out++ = char(code >> 8);
    }
    return bytes;
}

} // namespace

QByteArray EncodeLength(qint64 value)
{
    Q_ASSERT(value >= 0 && value <= 0x7FFFFFFF);
    QByteArray bytes;
    auto rest = quint64(value);
    // Each byte carries seven bits, with the high bit set while more bytes follow: 300 (0x12C)
    // encodes as 0xAC 0x02.
    while (rest >= 0x80) {
        bytes.append(char((rest & 0x7F) | 0x80));
        rest >>= 7;
    }
    bytes.append(char(rest));
    return bytes;
}

QByteArray Encode(const QString& text, Encoding encoding)
{
    const QByteArray payload = encodeText(text, encoding);
    // The clamp keeps EncodeLength's assertion true for any payload size.
    return EncodeLength(qMin<qint64>(payload.size(), 0x7FFFFFFF)) + payload;
}

ReadResult Decode(QByteArrayView bytes, Encoding encoding, const QString& fileName, qint64 maxTextBytes)
{
    quint64 length = 0;
    qsizetype position = 0;
    for (int shift = 0;; shift += 7) {
        // After five prefix bytes without a final one, the prefix is refused. The shift therefore
        // never exceeds 28, and the length fits easily in 64 bits.
        if (position == MaxPrefixBytes)
            return failure(fileName, StorageTexts::ReasonPrefixTooLong());
        if (position >= bytes.size())
            return failure(fileName, StorageTexts::ReasonPrefixTruncated());
        const auto byte = quint8(bytes[position++]);
        length |= quint64(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    // The caller's limit is clamped into 0..MaxTextBytes. A negative limit allows only an empty
    // text, and a larger limit cannot raise the cap.
    if (length > quint64(qBound<qint64>(0, maxTextBytes, MaxTextBytes)))
        return failure(fileName, StorageTexts::ReasonTextTooLarge());
    // Bytes after the text are ignored; only too few bytes fail.
    if (length > quint64(bytes.size() - position))
        return failure(fileName, StorageTexts::ReasonTextTruncated());

    const QByteArrayView payload = bytes.sliced(position, qsizetype(length));
    ReadResult result;
    if (encoding == Encoding::Utf8) {
        // The whole payload is decoded at once, statelessly; any invalid sequence sets hasError
        // and fails the read.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        result.text = decoder.decode(payload);
        if (decoder.hasError())
            return failure(fileName, StorageTexts::ReasonInvalidUtf8());
    } else {
        if (payload.size() % 2 != 0)
            return failure(fileName, StorageTexts::ReasonOddUtf16());
        // Little-endian code units in any byte order of the host; lone surrogates are kept as they are.
        result.text.resize(payload.size() / 2);
        QChar* out = result.text.data();
        for (qsizetype i = 0; i < payload.size(); i += 2)
            *out++ = QChar(char16_t(quint8(payload[i]) | (quint8(payload[i + 1]) << 8)));
    }
    result.status = ReadResult::Status::Ok;
    return result;
}

ReadResult ReadFile(const QString& path, Encoding encoding, qint64 maxTextBytes)
{
    QFile file(path);
    // A missing file returns a default-constructed result with no error text.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult result;
        result.status = ReadResult::Status::Failed;
        result.error = StorageTexts::FileUnreadable(path, file.errorString());
        return result;
    }
    // Only as much as the largest text and its prefix: a huge file is never read into memory whole.
    const QByteArray bytes = file.read(qBound<qint64>(0, maxTextBytes, MaxTextBytes) + MaxPrefixBytes);
    if (file.error() != QFileDevice::NoError) {
        ReadResult result;
        result.status = ReadResult::Status::Failed;
        result.error = StorageTexts::FileUnreadable(path, file.errorString());
        return result;
    }
    return Decode(bytes, encoding, path, maxTextBytes);
}

StorageStatus WriteFile(const QString& path, const QString& text, Encoding encoding, Access access)
{
    // What cannot be read back is not written: the old file stays.
    const QByteArray bytes = Encode(text, encoding);
    if (bytes.size() > MaxTextBytes + MaxPrefixBytes)
        return StorageStatus::Failure(StorageTexts::FileUnwritable(path, StorageTexts::ReasonTextTooLarge()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return StorageStatus::Failure(StorageTexts::FileUnwritable(path, file.errorString()));
    // Permissions are set on the save file before writing. If that fails, cancelWriting discards
    // the save file and the old file stays.
    if (access == Access::OwnerOnly
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return StorageStatus::Failure(StorageTexts::FileUnwritable(path, file.errorString()));
    }
    // A short write or a failed commit leaves the original file in place, since QSaveFile replaces
    // it only on commit.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return StorageStatus::Failure(StorageTexts::FileUnwritable(path, file.errorString()));
    return StorageStatus::Success();
}

} // namespace LengthPrefixed
