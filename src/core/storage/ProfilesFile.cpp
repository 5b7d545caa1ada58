/*
 * Turns profiles.dat into profiles and back. Reading decodes the length-prefixed UTF-16 text,
 * refuses deep nesting, parses the JSON without exceptions, finds the version and the list, and
 * hands each object entry to a ProfileReader. All readers of one file share Content::problem, so
 * only the first irregularity is kept while reading goes on. A missing list fails the whole read,
 * while irregular entries or values still give Ok. Writing builds version 5 JSON with members in a
 * fixed order and scrambled credentials, and writes it readable by its owner only.
 */
#include "storage/ProfilesFile.h"

#include "storage/ProfileTexts.h"
#include "storage/StorageTexts.h"
#include "storage/TALNCrypt.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace ProfilesFile {
namespace {

// Profiles nest three levels deep; anything far deeper is damaged and is refused before parsing.
constexpr int MaxDepth = 32;

// Counts open brackets outside string literals, skipping escaped characters so \" does not end a
// string. For example [[{}]] reaches depth 3, while ["{{{"] reaches only depth 1. It stops at the
// first bracket beyond limit.
bool nestingWithin(const std::string& text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit)
                return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

std::optional<qint32> integerIn(const json& value)
{
    // Whole JSON numbers within qint32 and decimal strings are accepted: 5 and "5" give 5, while
    // 5.0, 4294967296, true or "5x" give nothing.
    if (value.is_number_integer()) {
        // nlohmann stores non-negative integer literals as unsigned, so these take this branch and
        // only negative ones reach the signed check.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= std::uint64_t(std::numeric_limits<qint32>::max()))
                return qint32(number);
            return std::nullopt;
        }
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max())
            return qint32(number);
        return std::nullopt;
    }
    if (value.is_string()) {
        bool converted = false;
        // The string path reads numbers stored as text, the form ToJson itself writes.
        const qint32 number = QString::fromStdString(value.get_ref<const std::string&>()).toInt(&converted, 10);
        if (converted)
            return number;
    }
    return std::nullopt;
}

// Reads one profile object, noting the first value that could not be taken as written.
class ProfileReader
{
public:
    // problem refers to the Content's message shared by every entry's reader; object must outlive
    // the reader, which FromJson keeps only for one read call.
    ProfileReader(const json& object, int index, int version, QString& problem)
        : m_object(object), m_index(index), m_version(version), m_problem(problem)
    {
    }

    TTarvikProfile read()
    {
        // Members a version lacks stay at TTarvikProfile's defaults: Database before version 3,
        // Protocol and HTTP before 4, Landing before 5. A missing ID or Position gives 0, and a
        // missing Port gives DefaultPort.
        TTarvikProfile profile;
        profile.ID = integer("ID").value_or(0);
        profile.Name = text("Name");
        profile.Position = integer("Position").value_or(0);
        // Icon, like HTTP below, falls back to the profile's own default rather than to empty
        // text.
        profile.Icon = text("Icon", profile.Icon);
        profile.Color = text("Color");
        profile.Domain = text("Domain");
        profile.UserName = credential("UserName");
        profile.Password = credential("Password");
        if (m_version >= 3)
            profile.Database = text("Database");
        profile.Server = text("Server");
        profile.Port = integer("Port").value_or(TTarvikProfile::DefaultPort);
        if (m_version >= 4) {
            profile.Protocol = ProtocolFromNumber(integer("Protocol").value_or(0));
            profile.HTTP = text("HTTP", profile.HTTP);
        }
        if (m_version >= 5)
            profile.Landing = integer("Landing").value_or(0);
        return profile;
    }

private:
    const json* member(const char* key) const
    {
        const auto found = m_object.find(key);
        // A null pointer means the key is absent, which callers tell apart from a member that is
        // present but null.
        return found == m_object.end() ? nullptr : &*found;
    }

    void wrongType(const char* key)
    {
        // Only the first problem in the whole file is recorded, since m_problem is shared by all
        // entries.
        if (m_problem.isEmpty())
            m_problem = ProfileTexts::ReasonWrongType(QString::fromLatin1(key), m_index);
    }

    // A missing member gives the fallback; a number is taken as its decimal text.
    QString text(const char* key, const QString& fallback = {})
    {
        const json* value = member(key);
        if (!value)
            return fallback;
        if (value->is_string())
            return QString::fromStdString(value->get_ref<const std::string&>());
        // A number is copied in its JSON form, so 443 gives "443" and 1.5 gives "1.5"; null,
        // booleans, arrays and objects count as the wrong type.
        if (value->is_number())
            return QString::fromStdString(value->dump());
        wrongType(key);
        return fallback;
    }

    // Text that is no integer gives nothing, as the file's readers always did; other JSON types are noted.
    std::optional<qint32> integer(const char* key)
    {
        const json* value = member(key);
        if (!value)
            return std::nullopt;
        // A non-integer string or a fractional number gives no value without being noted, so
        // "Port": 8.5 quietly falls back to DefaultPort.
        if (!value->is_string() && !value->is_number())
            wrongType(key);
        return integerIn(*value);
    }

    QString credential(const char* key)
    {
        const QString stored = text(key);
        // Version 0 and 1 files hold credentials in clear text; an object root without Version
        // reads as 0 and is taken as clear text too.
        if (m_version <= 1)
            return stored;
        if (std::optional<QString> clear = TryUnscrambleText(stored, TALNCrypt::ProfileKey))
            return *std::move(clear);
        // When unscrambling fails the credential is left empty rather than keeping the scrambled
        // text.
        if (m_problem.isEmpty())
            m_problem = ProfileTexts::ReasonCredentials(m_index);
        return {};
    }

    const json& m_object;
    const int m_index;
    const int m_version;
    QString& m_problem;
};

ReadOutcome failed(const QString& fileName, const QString& reason)
{
    // Wraps a reason into the file-damaged message naming fileName; content stays at its defaults.
    ReadOutcome outcome;
    outcome.status = ReadOutcome::Status::Failed;
    outcome.error = StorageTexts::FileDamaged(fileName, reason);
    return outcome;
}

int versionOf(const json& root)
{
    // A missing Version gives 0, a text or whole number within qint32 gives its value, so both "5"
    // and 5 read as version 5; anything else gives 0.
    const auto found = root.find("Version");
    if (found == root.end())
        return 0;
    return integerIn(*found).value_or(0);
}

std::string scrambled(const QString& text)
{
    // The scrambled text is stored in the JSON as UTF-8.
    return ScrambleText(text, TALNCrypt::ProfileKey).toStdString();
}

} // namespace

ReadOutcome FromJson(const QString& jsonText, const QString& fileName)
{
    // The nesting scan and nlohmann both work on the UTF-8 bytes of the text.
    const std::string utf8 = jsonText.toStdString();
    if (!nestingWithin(utf8, MaxDepth))
        return failed(fileName, StorageTexts::ReasonNotJsonObject());
    // With exceptions disabled a syntax error yields a discarded value instead of throwing; both
    // this and too-deep nesting report the same reason.
    const json root = json::parse(utf8, nullptr, false);
    if (root.is_discarded())
        return failed(fileName, StorageTexts::ReasonNotJsonObject());

    ReadOutcome outcome;
    Content& content = outcome.content;
    const json* list = nullptr;
    // A bare array is a version 1 file; an object supplies its version and needs an array under
    // "Profiles", while any other root or member type leaves no list.
    if (root.is_array()) {
        content.version = 1;
        list = &root;
    } else if (root.is_object()) {
        content.version = versionOf(root);
        const auto found = root.find("Profiles");
        if (found != root.end() && found->is_array())
            list = &*found;
    }
    if (!list)
        return failed(fileName, ProfileTexts::ReasonNoProfileList());
    // A newer file is still read with every version gate open; only the problem is noted.
    if (content.version > CurrentVersion)
        content.problem = ProfileTexts::ReasonNewerVersion(content.version);

    int index = 0;
    // index counts every entry, skipped ones included, so messages name each entry's position in
    // the file.
    for (const json& entry : *list) {
        if (entry.is_object())
            content.profiles.append(ProfileReader(entry, index, content.version, content.problem).read());
        else if (content.problem.isEmpty())
            content.problem = ProfileTexts::ReasonEntryNotProfile(index);
        ++index;
    }
    // Ok is returned even when problem is set.
    outcome.status = ReadOutcome::Status::Ok;
    return outcome;
}

ReadOutcome FromFileContents(QByteArrayView bytes, const QString& fileName)
{
    const LengthPrefixed::ReadResult read =
        LengthPrefixed::Decode(bytes, LengthPrefixed::Encoding::Utf16LE, fileName, MaxTextBytes);
    if (!read.ok()) {
        ReadOutcome outcome;
        // ReadOutcome::Status is the decoder's own type, so Missing and Failed pass straight
        // through with the decoder's message.
        outcome.status = read.status;
        outcome.error = read.error;
        return outcome;
    }
    return FromJson(read.text, fileName);
}

ReadOutcome Read(const QString& path)
{
    const LengthPrefixed::ReadResult read =
        LengthPrefixed::ReadFile(path, LengthPrefixed::Encoding::Utf16LE, MaxTextBytes);
    if (!read.ok()) {
        ReadOutcome outcome;
        outcome.status = read.status;
        outcome.error = read.error;
        return outcome;
    }
    // The path serves as the file name in messages.
    return FromJson(read.text, path);
}

QString ToJson(const QList<TTarvikProfile>& profiles)
{
    ordered_json list = ordered_json::array();
    for (const TTarvikProfile& profile : profiles) {
        ordered_json entry = ordered_json::object();
        // Integers are written as decimal strings, which integerIn reads back; Landing alone is
        // written as a JSON number.
        entry["ID"] = std::to_string(profile.ID);
        entry["Name"] = profile.Name.toStdString();
        entry["Position"] = std::to_string(profile.Position);
        entry["Icon"] = profile.Icon.toStdString();
        entry["Color"] = profile.Color.toStdString();
        entry["Domain"] = profile.Domain.toStdString();
        // Credentials are always scrambled, matching the version 5 written below, for which
        // ProfileReader::credential unscrambles them.
        entry["UserName"] = scrambled(profile.UserName);
        entry["Password"] = scrambled(profile.Password);
        entry["Database"] = profile.Database.toStdString();
        entry["Server"] = profile.Server.toStdString();
        entry["Port"] = std::to_string(profile.Port);
        entry["Protocol"] = std::to_string(int(profile.Protocol));
        entry["HTTP"] = profile.HTTP.toStdString();
        entry["Landing"] = profile.Landing;
        list.push_back(std::move(entry));
    }
    ordered_json root = ordered_json::object();
    // Version is written as text, which versionOf accepts.
    root["Version"] = std::to_string(CurrentVersion);
    root["Profiles"] = std::move(list);
    // Compact output with no indentation and non-ASCII kept as UTF-8; the replace handler turns
    // invalid UTF-8 into U+FFFD instead of throwing.
    return QString::fromStdString(root.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

StorageStatus Write(const QString& path, const QList<TTarvikProfile>& profiles)
{
    // OwnerOnly because the file holds credentials.
    return LengthPrefixed::WriteFile(path, ToJson(profiles), LengthPrefixed::Encoding::Utf16LE,
                                     LengthPrefixed::Access::OwnerOnly);
}

} // namespace ProfilesFile
