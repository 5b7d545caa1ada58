#pragma once

#include "storage/StorageStatus.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files holding one text behind its byte count: the count as a 7-bit variable-length integer (seven bits per
// byte, least significant group first, bit 7 set on every byte but the last, at most five bytes), then the
// text. profiles.dat and hlasky.dat hold UTF-16 little-endian without byte-order mark, the settings block UTF-8.
// Input is hostile: every malformed file gives a clear message, never a crash or an unbounded allocation.
namespace LengthPrefixed {

enum class Encoding { Utf8, Utf16LE };
// OwnerOnly: the file is created readable and writable by its owner alone (files that hold credentials).
enum class Access { Default, OwnerOnly };

// Largest text accepted when reading, in bytes, unless a reader sets a smaller limit; larger prefixes are
// refused as damaged, and no more of a file than this is ever read.
inline constexpr qint64 MaxTextBytes = 64 * 1024 * 1024;

// The outcome of reading: the text, a missing file (a normal case for every caller), or a failure with its message.
struct ReadResult
{
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    QString text;
    QString error;

    [[nodiscard]] bool ok() const { return status == Status::Ok; }
    [[nodiscard]] bool missing() const { return status == Status::Missing; }
    [[nodiscard]] bool failed() const { return status == Status::Failed; }
};

// The 7-bit variable-length integer of value (0 ≤ value < 2^31).
[[nodiscard]] QByteArray EncodeLength(qint64 value);
// The prefix and the encoded text.
[[nodiscard]] QByteArray Encode(const QString& text, Encoding encoding);
// Reads bytes in the file's format; bytes after the declared text are ignored. fileName only names the file in
// messages (may be empty).
[[nodiscard]] ReadResult Decode(QByteArrayView bytes, Encoding encoding, const QString& fileName = {},
                                qint64 maxTextBytes = MaxTextBytes);

// Reads the file at path; a file that does not exist is Missing.
[[nodiscard]] ReadResult ReadFile(const QString& path, Encoding encoding, qint64 maxTextBytes = MaxTextBytes);
// Writes the whole file and replaces the old one atomically (QSaveFile); a failure leaves the old file intact.
[[nodiscard]] StorageStatus WriteFile(const QString& path, const QString& text, Encoding encoding,
                                      Access access = Access::Default);

} // namespace LengthPrefixed
