#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The reversible scrambling of the credentials in profiles.dat: a byte stream over the text's UTF-8 whose key
// advances with every scrambled byte, then Base64 in lines of 76 characters. It hides credentials from a
// glance at the file, nothing more; the file itself is readable by its owner only.
namespace TALNCrypt {

// The start value used for every profile credential, in both directions. Changing it makes every stored
// profiles.dat unreadable; the tests pin it with fixed vectors.
inline constexpr quint16 ProfileKey = 5827;

} // namespace TALNCrypt

// The scrambled text: Base64 (standard alphabet, "=" padding, CR LF after every 76 characters) of the
// transformed UTF-8 bytes. The empty text scrambles to the empty text.
[[nodiscard]] QString ScrambleText(const QString& text, quint16 key);
// The clear text of a scrambled one (line breaks ignored). Input that is no Base64 or no UTF-8 after the
// transformation gives what can be recovered, with replacement characters.
[[nodiscard]] QString UnscrambleText(const QString& stored, quint16 key);
// As UnscrambleText, but nothing when the stored text is no Base64 or does not unscramble to valid UTF-8.
[[nodiscard]] std::optional<QString> TryUnscrambleText(const QString& stored, quint16 key);
