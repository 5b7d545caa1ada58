/*
 * Converts the main form's settings between TSettingsBlock and a compact JSON object, and reads
 * and writes that object as a length-prefixed UTF-8 file. Reading is tolerant key by key:
 * parseObject caps the size and rejects anything but an object. fromObject then starts from the
 * defaults and replaces only members that pass readText and their range check. ReadSettingsFile
 * reports whether anything was saved and why it could not be read. Writing stores every member as
 * a string, with indexes and seconds in decimal.
 */
#include "storage/TSettingsBlock.h"

#include "protocol/KorvexError.h"
#include "protocol/ValueEscaping.h"
#include "storage/LengthPrefixedFile.h"
#include "storage/StorageTexts.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// The block holds ten short values; anything near this size is damaged, and is never parsed.
constexpr qint64 MaxSettingsBytes = 1024 * 1024;

// Browse row limits in the order of the MaxBrowseItems choice list; for example, the default index
// 4 gives 500.
constexpr std::array BrowseLimits{100, 200, 300, 400, 500, 10, 20000};
// Keeps the table and the choice-list count equal, so BrowseLimitForIndex can index the table by
// any valid index.
static_assert(BrowseLimits.size() == TSettingsBlock::MaxBrowseItemsCount);

// The member's text after UnescapeValue; nothing when it is missing, not a string or not a valid escaped text.
std::optional<QString> readText(const json& object, const char* key)
{
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string())
        return std::nullopt;
    // UnescapeValue signals a badly escaped text with KorvexError; catching it means one bad
    // member only resets its own key.
    try {
        return UnescapeValue(QString::fromStdString(member->get_ref<const std::string&>()));
    } catch (const KorvexError&) {
        return std::nullopt;
    }
}

// An index of a choice list with count entries; anything that is no such index gives the fallback.
int readIndex(const json& object, const char* key, int count, int fallback)
{
    const std::optional<QString> text = readText(object, key);
    if (!text)
        return fallback;
    bool converted = false;
    const int value = text->toInt(&converted, 10);
    // toInt fails on non-digits and on values outside int; with count 4, "2" gives 2 while "4",
    // "-1" or "x" give the fallback.
    return converted && value >= 0 && value < count ? value : fallback;
}

// A whole number of seconds within the call limits; anything else gives the fallback.
int readSeconds(const json& object, const char* key, int fallback)
{
    const std::optional<QString> text = readText(object, key);
    if (!text)
        return fallback;
    bool converted = false;
    const int value = text->toInt(&converted, 10);
    // Both ends are inclusive: "1" and "86400" are kept, "0" and "86401" give the fallback.
    return converted && value >= TSettingsBlock::MinCallSeconds && value <= TSettingsBlock::MaxCallSeconds
               ? value
               : fallback;
}

std::string indexText(int index)
{
    return std::to_string(index);
}

json parseObject(const QString& text)
{
    // Oversized text is never handed to the parser and reads as a null value, which fromObject
    // treats as no object.
    if (text.size() > MaxSettingsBytes)
        return {};
    // With exceptions off, invalid JSON yields a discarded value instead of throwing, and the
    // object test below turns it into null.
    json object = json::parse(text.toStdString(), nullptr, false);
    // Moved, never copied: copying a deeply nested document recurses once per level.
    if (!object.is_object())
        return json();
    return object;
}

TSettingsBlock fromObject(const json& object)
{
    TSettingsBlock settings;
    if (!object.is_object())
        return settings;
    // Each key falls back to the member initialiser of a default-constructed block, so every
    // default is defined once, in the struct.
    const TSettingsBlock defaults;
    using Block = TSettingsBlock;
    settings.Hash = readText(object, "Hash").value_or(defaults.Hash);
    settings.PocSlDatascopy = readIndex(object, "PocSlDatascopy", Block::PocSlDatascopyCount, defaults.PocSlDatascopy);
    settings.DefaultLanguage =
        readIndex(object, "DefaultLanguage", Block::DefaultLanguageCount, defaults.DefaultLanguage);
    settings.ColorScheme = readIndex(object, "ColorScheme", Block::ColorSchemeCount, defaults.ColorScheme);
    settings.MaxBrowseItems = readIndex(object, "MaxBrowseItems", Block::MaxBrowseItemsCount, defaults.MaxBrowseItems);
    settings.VerzeBirch = readText(object, "VerzeBirch").value_or(defaults.VerzeBirch);
    settings.UzivJazykDB = readText(object, "UzivJazykDB").value_or(defaults.UzivJazykDB);
    settings.ColumnWidth = readIndex(object, "ColumnWidth", Block::ColumnWidthCount, defaults.ColumnWidth);
    settings.IdleTimeout = readSeconds(object, "IdleTimeout", defaults.IdleTimeout);
    settings.CallDeadline = readSeconds(object, "CallDeadline", defaults.CallDeadline);
    // Only a host goes into the lookup's address, never a path, a query or another scheme.
    static const QRegularExpression host(u"^[A-Za-z0-9.-]{1,253}(:[0-9]{1,5})?$"_s);
    // The value is trimmed before matching, so surrounding spaces are accepted; a value with a
    // scheme, path or query fails the pattern and leaves the host empty.
    const QString registerHost = readText(object, "RegisterHost").value_or(QString()).trimmed();
    settings.RegisterHost = host.match(registerHost).hasMatch() ? registerHost : QString();
    return settings;
}

} // namespace

int TSettingsBlock::BrowseLimitForIndex(int index)
{
    // An index outside the list gives the first limit, 100, rather than failing.
    return index >= 0 && index < MaxBrowseItemsCount ? BrowseLimits[std::size_t(index)] : BrowseLimits[0];
}

QString TSettingsBlock::ToJson() const
{
    ordered_json object = ordered_json::object();
    object["Hash"] = Hash.toStdString();
    object["PocSlDatascopy"] = indexText(PocSlDatascopy);
    object["DefaultLanguage"] = indexText(DefaultLanguage);
    object["ColorScheme"] = indexText(ColorScheme);
    object["MaxBrowseItems"] = indexText(MaxBrowseItems);
    object["VerzeBirch"] = VerzeBirch.toStdString();
    object["UzivJazykDB"] = UzivJazykDB.toStdString();
    object["ColumnWidth"] = indexText(ColumnWidth);
    object["IdleTimeout"] = indexText(IdleTimeout);
    object["CallDeadline"] = indexText(CallDeadline);
    // Leaving the member out when empty reads back the same, since a missing member gives the
    // empty default.
    if (!RegisterHost.isEmpty())
        object["RegisterHost"] = RegisterHost.toStdString();
    return QString::fromStdString(object.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

TSettingsBlock TSettingsBlock::FromJson(const QString& text)
{
    return fromObject(parseObject(text));
}

QString SettingsFileName(const QString& dataFolder, const QString& programFilePath)
{
    // completeBaseName drops only the last suffix, so "tarvik-lens.exe" gives "tarvik-lens" and
    // "a.b.exe" gives "a.b"; an empty result, as for an empty path, falls back to the fixed name.
    QString program = QFileInfo(programFilePath).completeBaseName();
    if (program.isEmpty())
        program = u"tarvik-lens"_s;
    return QDir(dataFolder).filePath(u'~' + program + u"_FM_TFormMain_FormMain.TMP"_s);
}

TSettingsLoad ReadSettingsFile(const QString& path)
{
    TSettingsLoad load;
    const LengthPrefixed::ReadResult read = LengthPrefixed::ReadFile(path, LengthPrefixed::Encoding::Utf8, MaxSettingsBytes);
    // A missing file is a first launch: every key has its default and there is no error.
    if (read.missing())
        return load;
    if (read.failed()) {
        // Something was saved, so this is no first start; the defaults stand in for what cannot be read.
        load.FirstLaunch = false;
        load.error = read.error;
        return load;
    }
    // An empty block also counts as a first launch, so FirstLaunch stays true.
    if (read.text.isEmpty())
        return load;
    load.FirstLaunch = false;
    const json object = parseObject(read.text);
    load.settings = fromObject(object);
    // A block that is no object still gets every default from fromObject, but the failure is
    // reported, and FirstLaunch stays false because something was saved.
    if (!object.is_object())
        load.error = StorageTexts::FileDamaged(path, StorageTexts::ReasonNotJsonObject());
    return load;
}

StorageStatus WriteSettingsFile(const QString& path, const TSettingsBlock& settings)
{
    return LengthPrefixed::WriteFile(path, settings.ToJson(), LengthPrefixed::Encoding::Utf8);
}
