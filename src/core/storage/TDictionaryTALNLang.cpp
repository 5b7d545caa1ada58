/*
 * Keeps a key-to-text dictionary whose current state is one immutable Store behind a shared
 * pointer. Readers copy the pointer under a short lock and work on that snapshot, while every
 * change goes through modify, which copies the Store, edits the copy and swaps it in. Texts come
 * from the built-in table of a language, from a server result table, from hlasky.dat through a
 * streaming JSON reader, or one at a time. The loaders read their source in full before calling
 * modify, so a failure leaves the dictionary unchanged. SaveToFile writes the same entries back as
 * a JSON object in length-prefixed UTF-16.
 */
#include "storage/TDictionaryTALNLang.h"

#include "protocol/KorvexError.h"
#include "protocol/ResultTable.h"
#include "storage/BuiltInTexts.h"
#include "storage/DictionaryLanguage.h"
#include "storage/LengthPrefixedFile.h"
#include "storage/StorageTexts.h"

#include <QHash>

#include <string>

using namespace Qt::StringLiterals;
using ordered_json = nlohmann::ordered_json;

// Invariant: positions maps each key to the index of its pair in entries, and each key appears
// once in both; nothing here removes or reorders entries, so the stored indexes stay valid.
struct TDictionaryTALNLang::Store
{
    std::vector<std::pair<QString, QString>> entries;
    QHash<QString, qsizetype> positions;
    QString letter = u"H"_s;

    [[nodiscard]] const QString* find(const QString& key) const
    {
        const auto position = positions.constFind(key);
        // The pointer points into entries and is valid only while this Store lives, so callers
        // must hold the snapshot that owns it.
        return position == positions.cend() ? nullptr : &entries[std::size_t(*position)].second;
    }

    void set(const QString& key, const QString& text)
    {
        const auto position = positions.constFind(key);
        // An existing key is overwritten in place and keeps its first position; for example
        // setting A, B, then A again leaves the order A, B with A's newest text.
        if (position != positions.cend()) {
            entries[std::size_t(*position)].second = text;
            return;
        }
        // The index is recorded before the pair is appended, so entries.size() at this point is
        // exactly the new pair's position.
        positions.insert(key, qsizetype(entries.size()));
        entries.emplace_back(key, text);
    }
};

namespace {

const BuiltInTexts::Table& tableForLetter(const QString& letter)
{
    // The Czech case breaks out to the shared return below, which also covers any column value the
    // switch does not name.
    switch (DictionaryLanguage::ColumnForLetter(letter)) {
    case DictionaryLanguage::Column::Slovak:
        return BuiltInTexts::Slovak();
    case DictionaryLanguage::Column::English:
        return BuiltInTexts::English();
    case DictionaryLanguage::Column::Czech:
        break;
    }
    return BuiltInTexts::Czech();
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Reads the saved object member by member, in file order, into a flat list. A streaming reader keeps large or
// hostile files linear in time and memory: no document tree, no per-key search while reading.
class SavedObjectReader final : public nlohmann::json_sax<nlohmann::json>
{
public:
    std::vector<std::pair<QString, QString>> entries;
    // Why the text was refused; empty when it was read.
    QString reason;

    // Any value that is not a string, and any array, refuses the file: returning false makes
    // sax_parse stop at once.
    bool null() override { return notText(); }
    bool boolean(bool) override { return notText(); }
    bool number_integer(number_integer_t) override { return notText(); }
    bool number_unsigned(number_unsigned_t) override { return notText(); }
    bool number_float(number_float_t, const string_t&) override { return notText(); }
    bool binary(binary_t&) override { return notText(); }
    bool string(string_t& value) override
    {
        // Only strings directly inside the top object are taken; a bare top-level string, at depth
        // 0, gives the not-an-object reason.
        if (m_depth != 1)
            return notText();
        // Duplicate keys are kept as separate pairs in file order; loadJsonText later applies them
        // in turn through Store::set, so the last one wins.
        entries.emplace_back(m_key, QString::fromStdString(value));
        return true;
    }
    bool start_object(std::size_t) override
    {
        // An object nested inside the top one is refused like any other value that is not a
        // string.
        if (m_depth != 0)
            return notText();
        ++m_depth;
        return true;
    }
    bool key(string_t& name) override
    {
        m_key = QString::fromStdString(name);
        return true;
    }
    bool end_object() override
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override { return notText(); }
    bool end_array() override { return notText(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        // A reason already set by notText is kept; only otherwise is a syntax error reported as
        // content that is no JSON object.
        if (reason.isEmpty())
            reason = StorageTexts::ReasonNotJsonObject();
        return false;
    }

private:
    bool notText()
    {
        // At depth 1 the reason names the member, cut to its first 80 characters so a long key
        // cannot swell the message.
        reason = m_depth == 1 ? StorageTexts::ReasonValueNotText().arg(m_key.left(80))
                              : StorageTexts::ReasonNotJsonObject();
        return false;
    }

    int m_depth = 0;
    QString m_key;
};

} // namespace

// Starting with an empty Store means snapshot never hands out a null pointer.
TDictionaryTALNLang::TDictionaryTALNLang() : m_entries(std::make_shared<const Store>()) {}

TDictionaryTALNLang::~TDictionaryTALNLang() = default;

std::shared_ptr<const TDictionaryTALNLang::Store> TDictionaryTALNLang::snapshot() const
{
    // The lock covers only the copy of the pointer; a published Store is never changed again, so
    // its contents are read without a lock.
    const std::lock_guard locker(m_snapshotMutex);
    return m_entries;
}

template <typename Change>
void TDictionaryTALNLang::modify(Change&& change)
{
    const std::lock_guard writer(m_writerMutex);
    // The writer lock is held from copy to swap, so two writers cannot copy the same snapshot and
    // lose one of the changes.
    auto next = std::make_shared<Store>(*snapshot());
    change(*next);
    std::shared_ptr<const Store> published = std::move(next);
    const std::lock_guard locker(m_snapshotMutex);
    m_entries.swap(published);
    // The old snapshot is released after the lock, by whichever holder lets it go last.
}

void TDictionaryTALNLang::ChangeLanguageInDictionary(const QString& ALanguage)
{
    const BuiltInTexts::Table& table = tableForLetter(ALanguage);
    modify([&](Store& store) {
        for (const BuiltInTexts::Row& row : table)
            store.set(row.key.toString(), row.text.toString());
        // The letter is stored as given, even one that falls back to the Czech column.
        store.letter = ALanguage;
    });
}

QString TDictionaryTALNLang::LanguageLetter() const
{
    return snapshot()->letter;
}

QString TDictionaryTALNLang::GetMessage(const QString& Index) const
{
    // The snapshot is held in a local so the pointer returned by find stays valid while the text
    // is copied.
    const std::shared_ptr<const Store> store = snapshot();
    const QString* text = store->find(Index);
    return text ? *text : QString();
}

bool TDictionaryTALNLang::Contains(const QString& key) const
{
    return snapshot()->find(key) != nullptr;
}

int TDictionaryTALNLang::Count() const
{
    return int(snapshot()->entries.size());
}

void TDictionaryTALNLang::SetMessage(const QString& key, const QString& text)
{
    modify([&](Store& store) { store.set(key, text); });
}

std::vector<std::pair<QString, QString>> TDictionaryTALNLang::AllEntries() const
{
    return snapshot()->entries;
}

ordered_json TDictionaryTALNLang::AllToJson() const
{
    const std::shared_ptr<const Store> store = snapshot();
    ordered_json object = ordered_json::object();
    for (const auto& [key, text] : store->entries)
        object[utf8(key)] = utf8(text);
    return object;
}

ordered_json TDictionaryTALNLang::LocalToJson()
{
    ordered_json keys = ordered_json::array();
    // Only the keys of the Czech table are used, so the result does not depend on the current
    // language or the dictionary's contents.
    for (const BuiltInTexts::Row& row : BuiltInTexts::Czech())
        keys.push_back(utf8(row.key.toString()));
    return keys;
}

QStringList TDictionaryTALNLang::LocalKeys()
{
    QStringList keys;
    keys.reserve(qsizetype(BuiltInTexts::Count));
    for (const BuiltInTexts::Row& row : BuiltInTexts::Czech())
        keys.append(row.key.toString());
    return keys;
}

void TDictionaryTALNLang::LoadFromDataSet(const ResultTable& ADataSet)
{
    // Both fields are looked up before anything changes, so a wrong table leaves the dictionary as it was.
    const int keyField = ADataSet.FieldByName(u"Text");
    const int translationField = ADataSet.FieldByName(u"Translation");
    std::vector<std::pair<QString, QString>> translations;
    translations.reserve(std::size_t(ADataSet.RecordCount()));
    for (int row = 0; row < ADataSet.RecordCount(); ++row) {
        QString key = ADataSet.PlainText(row, keyField);
        QString translation = ADataSet.PlainText(row, translationField);
        // Rows whose translation equals the key are skipped, so they neither add a key nor
        // overwrite an existing text.
        if (key != translation)
            translations.emplace_back(std::move(key), std::move(translation));
    }
    // With no usable rows modify is not called, and no new snapshot is published.
    if (translations.empty())
        return;
    modify([&](Store& store) {
        for (const auto& [key, text] : translations)
            store.set(key, text);
    });
}

StorageStatus TDictionaryTALNLang::LoadFromFile(const QString& AFileName)
{
    const LengthPrefixed::ReadResult read =
        LengthPrefixed::ReadFile(AFileName, LengthPrefixed::Encoding::Utf16LE);
    // A missing file is not an error; the dictionary keeps what it has.
    if (read.missing())
        return StorageStatus::Success();
    if (read.failed())
        return StorageStatus::Failure(read.error);
    return loadJsonText(read.text, AFileName);
}

StorageStatus TDictionaryTALNLang::LoadFromFileContents(QByteArrayView bytes, const QString& fileName)
{
    // Decoding bytes has no missing-file case, so any result that is not ok fails with its
    // message.
    const LengthPrefixed::ReadResult read =
        LengthPrefixed::Decode(bytes, LengthPrefixed::Encoding::Utf16LE, fileName);
    if (!read.ok())
        return StorageStatus::Failure(read.error);
    return loadJsonText(read.text, fileName);
}

StorageStatus TDictionaryTALNLang::loadJsonText(const QString& json, const QString& fileName)
{
    // Every member is read before the first one is taken: a damaged file changes nothing.
    SavedObjectReader reader;
    // Both checks are needed: sax_parse may fail on a syntax error, while a refused value is
    // recorded in reason.
    const bool read = nlohmann::json::sax_parse(utf8(json), &reader) && reader.reason.isEmpty();
    if (!read) {
        // Falls back to the not-an-object reason when the parser failed without the reader giving
        // one.
        const QString reason = reader.reason.isEmpty() ? StorageTexts::ReasonNotJsonObject() : reader.reason;
        return StorageStatus::Failure(StorageTexts::FileDamaged(fileName, reason));
    }
    modify([&](Store& store) {
        for (const auto& [key, text] : reader.entries)
            store.set(key, text);
    });
    return StorageStatus::Success();
}

StorageStatus TDictionaryTALNLang::SaveToFile(const QString& AFileName) const
{
    // Compact output with no indent; the replace handler turns invalid UTF-8 into the replacement
    // character instead of throwing.
    const std::string json = AllToJson().dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    return LengthPrefixed::WriteFile(AFileName, QString::fromStdString(json), LengthPrefixed::Encoding::Utf16LE);
}
