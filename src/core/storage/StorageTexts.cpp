/*
 * Keeps the storage error messages in Czech, Slovak and English in one Rows table and builds the
 * user-facing texts for damaged, unreadable or unwritable files and folders that cannot be
 * created. Each message function looks its key up through LanguageTextTable and fills %1 with the
 * file name in native separators and %2 with a reason or system message. The Reason functions
 * return the fragments that callers pass as that %2, while ForLanguage reads the column of a given
 * letter.
 */
#include "storage/StorageTexts.h"

#include "storage/LanguageTextTable.h"

#include <QDir>

#include <array>

using namespace Qt::StringLiterals;

namespace StorageTexts {
namespace {

using Row = LanguageTextRow;

// Each row is key, Czech, Slovak, English, in that order; reason texts start in lower case because
// they follow the colon after %1 in the file messages.
constexpr std::array Rows{
    Row{u"xLensStorageFileDamaged", u"Soubor %1 je poškozený: %2",
        u"Súbor %1 je poškodený: %2", u"The file %1 is damaged: %2"},
    Row{u"xLensStorageFileUnreadable", u"Soubor %1 nelze přečíst: %2",
        u"Súbor %1 sa nedá prečítať: %2", u"The file %1 cannot be read: %2"},
    Row{u"xLensStorageFileUnwritable", u"Soubor %1 nelze uložit: %2",
        u"Súbor %1 sa nedá uložiť: %2", u"The file %1 cannot be saved: %2"},
    Row{u"xLensStorageFolderNotCreated", u"Složku %1 nelze vytvořit.",
        u"Priečinok %1 sa nedá vytvoriť.", u"The folder %1 cannot be created."},
    Row{u"xLensStoragePrefixTruncated", u"údaj o délce textu je neúplný.",
        u"údaj o dĺžke textu je neúplný.", u"the length of the text is cut short."},
    Row{u"xLensStoragePrefixTooLong", u"údaj o délce textu je delší než pět bajtů.",
        u"údaj o dĺžke textu je dlhší ako päť bajtov.", u"the length of the text is longer than five bytes."},
    Row{u"xLensStorageTextTooLarge", u"text je příliš velký.",
        u"text je príliš veľký.", u"the text is too large."},
    Row{u"xLensStorageTextTruncated", u"text je kratší, než udává jeho délka.",
        u"text je kratší, ako udáva jeho dĺžka.", u"the text is shorter than its stated length."},
    Row{u"xLensStorageOddUtf16", u"text v UTF-16 má lichý počet bajtů.",
        u"text v UTF-16 má nepárny počet bajtov.", u"the UTF-16 text has an odd number of bytes."},
    Row{u"xLensStorageInvalidUtf8", u"text není platné UTF-8.",
        u"text nie je platné UTF-8.", u"the text is not valid UTF-8."},
    Row{u"xLensStorageNotJsonObject", u"obsah není objekt JSON.",
        u"obsah nie je objekt JSON.", u"the content is not a JSON object."},
    Row{u"xLensStorageValueNotText", u"hodnota %1 není text.",
        u"hodnota %1 nie je text.", u"the value of %1 is not a text."},
};

QString text(QStringView key) { return LanguageTextTable::Text(Rows, key); }

// Turns the forward slashes of Qt paths into the platform's separator, so on Windows "C:/x/y.dat"
// is shown as "C:\x\y.dat"; elsewhere the name comes back unchanged.
QString shownName(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

} // namespace

QString ForLanguage(const QString& key, const QString& letter)
{
    return LanguageTextTable::ForLanguage(Rows, key, letter);
}

QString FileDamaged(const QString& file, const QString& reason)
{
    // Both arguments go to one arg call, which fills %1 and %2 in a single pass, so a file name
    // that itself contains "%2" is shown as it stands.
    return text(u"xLensStorageFileDamaged").arg(shownName(file), reason);
}

QString FileUnreadable(const QString& file, const QString& systemMessage)
{
    return text(u"xLensStorageFileUnreadable").arg(shownName(file), systemMessage);
}

QString FileUnwritable(const QString& file, const QString& systemMessage)
{
    return text(u"xLensStorageFileUnwritable").arg(shownName(file), systemMessage);
}

QString FolderNotCreated(const QString& folder)
{
    return text(u"xLensStorageFolderNotCreated").arg(shownName(folder));
}

QString ReasonPrefixTruncated() { return text(u"xLensStoragePrefixTruncated"); }
QString ReasonPrefixTooLong() { return text(u"xLensStoragePrefixTooLong"); }
QString ReasonTextTooLarge() { return text(u"xLensStorageTextTooLarge"); }
QString ReasonTextTruncated() { return text(u"xLensStorageTextTruncated"); }
QString ReasonOddUtf16() { return text(u"xLensStorageOddUtf16"); }
QString ReasonInvalidUtf8() { return text(u"xLensStorageInvalidUtf8"); }
QString ReasonNotJsonObject() { return text(u"xLensStorageNotJsonObject"); }
// The %1 of this text is left in place; SavedObjectReader fills it with the member's name.
QString ReasonValueNotText() { return text(u"xLensStorageValueNotText"); }

} // namespace StorageTexts
