#pragma once

#include <QString>

// Messages of the data-folder files (damaged or unwritable files). They are not in the dictionary's built-in
// table, so they carry their own three languages; the dictionary route of the core texts picks the one of the
// interface language, and without that route the Czech text is used.
namespace StorageTexts {

// The text of a storage key in the column of the language letter ("S", "E", any other Czech); empty for a key
// that is not a storage key.
[[nodiscard]] QString ForLanguage(const QString& key, const QString& letter);

// Texts as the user sees them now. file is the file's name; reason one of the reason texts below.
[[nodiscard]] QString FileDamaged(const QString& file, const QString& reason);
[[nodiscard]] QString FileUnreadable(const QString& file, const QString& systemMessage);
[[nodiscard]] QString FileUnwritable(const QString& file, const QString& systemMessage);
[[nodiscard]] QString FolderNotCreated(const QString& folder);

[[nodiscard]] QString ReasonPrefixTruncated();
[[nodiscard]] QString ReasonPrefixTooLong();
[[nodiscard]] QString ReasonTextTooLarge();
[[nodiscard]] QString ReasonTextTruncated();
[[nodiscard]] QString ReasonOddUtf16();
[[nodiscard]] QString ReasonInvalidUtf8();
[[nodiscard]] QString ReasonNotJsonObject();
[[nodiscard]] QString ReasonValueNotText();

} // namespace StorageTexts
