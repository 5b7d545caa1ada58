#pragma once

#include "storage/StorageStatus.h"

#include <nlohmann/json.hpp>

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class ResultTable;

// The process-wide translation dictionary: message key → text, filled from the built-in table of the interface
// language and overwritten by the server's translations. Safe to read from any thread while another writes:
// readers take an immutable snapshot, writers build a new one and swap it in.
class TDictionaryTALNLang final
{
public:
    // Keys are exact and case-sensitive; entries keep the order in which their keys first arrived.
    struct Store;

    // Empty; the main form loads a language with ChangeLanguageInDictionary.
    TDictionaryTALNLang();
    ~TDictionaryTALNLang();
    TDictionaryTALNLang(const TDictionaryTALNLang&) = delete;
    TDictionaryTALNLang& operator=(const TDictionaryTALNLang&) = delete;

    // Sets every built-in key, in table order, to the text of the letter's column ("S" Slovak, "E" English, any
    // other letter Czech). Keys outside the table keep their texts.
    void ChangeLanguageInDictionary(const QString& ALanguage);
    // The letter of the last ChangeLanguageInDictionary ("H" before the first).
    [[nodiscard]] QString LanguageLetter() const;

    // The text under the key; the empty text for a key that is not in the dictionary.
    [[nodiscard]] QString GetMessage(const QString& Index) const;
    [[nodiscard]] bool Contains(const QString& key) const;
    [[nodiscard]] int Count() const;
    // Sets one entry (adds the key when new).
    void SetMessage(const QString& key, const QString& text);
    // Every entry as (key, text), in the dictionary's order.
    [[nodiscard]] std::vector<std::pair<QString, QString>> AllEntries() const;

    // One string member per entry, key: text, in the dictionary's order.
    [[nodiscard]] nlohmann::ordered_json AllToJson() const;
    // The 159 built-in keys in table order, whatever the dictionary holds (the request's "MessageText").
    [[nodiscard]] static nlohmann::ordered_json LocalToJson();
    [[nodiscard]] static QStringList LocalKeys();

    // The server's translations: for each row, first to last, "Text" (key) → "Translation" unless they are equal.
    // A table without either field fails with a KorvexError and changes nothing. The table's cursor is not moved.
    void LoadFromDataSet(const ResultTable& ADataSet);
    // hlasky.dat: every member of the saved object sets key → text. A missing file changes nothing (success);
    // a damaged file changes nothing and gives its message.
    [[nodiscard]] StorageStatus LoadFromFile(const QString& AFileName);
    // As LoadFromFile, from the bytes of such a file; fileName names it in messages.
    [[nodiscard]] StorageStatus LoadFromFileContents(QByteArrayView bytes, const QString& fileName);
    // Writes AllToJson as hlasky.dat (7-bit length prefix, UTF-16 little-endian), replacing the file atomically.
    [[nodiscard]] StorageStatus SaveToFile(const QString& AFileName) const;

private:
    [[nodiscard]] std::shared_ptr<const Store> snapshot() const;
    [[nodiscard]] StorageStatus loadJsonText(const QString& json, const QString& fileName);
    // Runs change on a copy of the entries and publishes it; writers are serialised.
    template <typename Change>
    void modify(Change&& change);

    mutable std::mutex m_snapshotMutex; // guards m_entries (the pointer, not the entries it points to)
    std::mutex m_writerMutex;           // one writer at a time
    std::shared_ptr<const Store> m_entries;
};

// The name of the operating system the program runs on: "Windows", "MacOS", "iOS", "Android", "WinRT" or "Linux".
[[nodiscard]] QString PlatformName();

// Routes the core's user-visible texts (CoreTexts) through the dictionary, so they follow the interface language;
// nullptr removes the route. The dictionary must outlive the route.
void UseDictionaryForCoreTexts(const TDictionaryTALNLang* dictionary);
