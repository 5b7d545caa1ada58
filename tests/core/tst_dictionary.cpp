/*
 * Tests the message dictionary. It covers the three built-in text tables and their shared key
 * order, switching language by letter or list index, loading server translations from a result
 * table, and saving and loading the dictionary file. It also covers refusing damaged files without
 * any change, reading from several threads while one thread switches language and loads, and core
 * texts that follow the registered dictionary. Each test builds its own TDictionaryTALNLang.
 * translationTable supplies a two-column table, and writeFile puts raw bytes on disk. The letters
 * H, S and E select the Czech, Slovak and English texts that the checks compare.
 */
#include "protocol/CoreTexts.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTable.h"
#include "storage/BuiltInTexts.h"
#include "storage/DictionaryLanguage.h"
#include "storage/LengthPrefixedFile.h"
#include "storage/TDictionaryTALNLang.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A translation answer's table: one row per (Text, Translation) pair.
ResultTable translationTable(const QList<std::pair<QString, QString>>& rows,
                             const QString& keyField = u"Text"_s)
{
    // Both columns are wide strings. The key column's name can be changed to test how
    // LoadFromDataSet finds its fields.
    std::vector<ResultField> fields(2);
    fields[0].name = keyField;
    fields[0].dataType = TFieldType::ftWideString;
    fields[1].name = u"Translation"_s;
    fields[1].dataType = TFieldType::ftWideString;
    ResultTable table(std::move(fields));
    for (const auto& [key, translation] : rows) {
        table.appendRow();
        const int row = table.RecordCount() - 1;
        table.setValue(row, 0, key);
        table.setValue(row, 1, translation);
    }
    // Puts the cursor back on the first row after the appends.
    table.First();
    return table;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY returns from this helper only, so a failed open ends writeFile but lets the calling
    // test carry on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class DictionaryTest final : public QObject
{
    Q_OBJECT

private slots:
    void builtInTable();
    void quotedTexts_data();
    void quotedTexts();
    void languageByIndex_data();
    void languageByIndex();
    void languageSwitchKeepsOtherKeys();
    void unknownKeyGivesEmptyText();
    void localToJsonIgnoresContents();
    void loadFromDataSet();
    void loadFromDataSetWithoutFieldChangesNothing();
    void fileRoundTrip();
    void missingFileChangesNothing();
    void damagedFile_data();
    void damagedFile();
    void readersDuringWrites();
    void coreTextsFollowLanguage();
};

// Test data holds JSON with unbalanced brackets in strings, which the meta-object compiler cannot read.
#ifndef Q_MOC_RUN

void DictionaryTest::builtInTable()
{
    const QStringList keys = TDictionaryTALNLang::LocalKeys();
    // There are 159 built-in keys, all distinct. A few positions are pinned so that the order,
    // which the saved file also follows, cannot drift.
    QCOMPARE(keys.size(), 159);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 159);
    QCOMPARE(keys.first(), u"xLensVerze"_s);
    QCOMPARE(keys.at(16), u"xPokladna"_s);
    QCOMPARE(keys.at(109), u"txtKategorieJednani"_s);
    QCOMPARE(keys.last(), u"xLensBadTimeFormat"_s);

    int slovakOwn = 0;
    // Every language table must list the same keys in the same order, with no empty text.
    for (const BuiltInTexts::Table* table : {&BuiltInTexts::Czech(), &BuiltInTexts::Slovak(), &BuiltInTexts::English()}) {
        for (std::size_t i = 0; i < BuiltInTexts::Count; ++i) {
            QCOMPARE((*table)[i].key.toString(), keys.at(qsizetype(i)));
            QVERIFY2(!(*table)[i].text.isEmpty(), qPrintable(keys.at(qsizetype(i))));
        }
    }
    for (std::size_t i = 0; i < BuiltInTexts::Count; ++i)
        slovakOwn += BuiltInTexts::Slovak()[i].text != BuiltInTexts::Czech()[i].text ? 1 : 0;
    // Names, numbers and words spelt alike in both languages aside, the Slovak column is its own.
    QVERIFY2(slovakOwn > 100, qPrintable(QString::number(slovakOwn)));
}

void DictionaryTest::quotedTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("english");
    QTest::newRow("version") << u"xLensVerze"_s << u"1.2017.1025 (release 1.17.69)"_s
                             << u"1.2017.1025 (release 1.17.69)"_s;
    QTest::newRow("loading") << u"xLensLabelLoading"_s << u"Čekejte prosím..."_s << u"Wait please..."_s;
    QTest::newRow("general error") << u"xLensObecnaErrorHlaska"_s
                                   << u"Nastala chyba v komunikaci, kontaktujte svého administrátora."_s
                                   << u"Communication error. Please, contact your administrator."_s;
    QTest::newRow("progress") << u"xLensRequestingServer"_s << u"Získávají se data z Korvexu..."_s
                              << u"Requesting data from Korvex..."_s;
    QTest::newRow("profile info") << u"xLenslbiProfileInfo"_s
                                  << u"Pro vyplnění těchto informací kontaktujte Vašeho správce."_s
                                  << u"Contact you network administrator for further details."_s;
    QTest::newRow("language German") << u"xLenscmbDefaultLanguagelbItem4"_s << u"German"_s << u"German"_s;
    QTest::newRow("menu") << u"xLensTarvikBirch"_s << u"O TARVIK Birch"_s << u"About TARVIK Birch"_s;
    QTest::newRow("first start")
        << u"xLensFirstStartHelp"_s
        << u"První spuštění aplikace - chcete zobrazit kompletní nápovědu? Pokud ne, můžete si pro jednotlivé "
           "obrazovky zobrazit nápovědu příkazem z hlavní nabídky."_s
        << u"App is running for the first time - do you want to show help on each screen? If not, you can show it "
           "later using main Menu."_s;
    QTest::newRow("too many records") << u"xLensTooManyRecordsText"_s
                                      << u"V seznamu je více než %d (%d) položek. Zadejte prosím klíčové slovo pro předvýběr:"_s
                                      << u"There are more than %d (%d) items in list. Please enter keyword for pre-select:"_s;
    QTest::newRow("transport list") << u"xLensUkoncitEditor"_s << u"Nejdřív prosím vyberte hodnotu ze seznamu."_s
                                    << u"Select value from list before continue."_s;
    QTest::newRow("result type") << u"xLensUnsupportedResultType"_s << u"Nepodporovaný typ výsledku."_s
                                 << u"Unsupported result type."_s;
    QTest::newRow("demo password") << u"xLensVandri1234"_s << u"Vandri@70861"_s << u"Vandri@70861"_s;
}

void DictionaryTest::quotedTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, czech);
    QFETCH(QString, english);
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"H"_s);
    QCOMPARE(dictionary.GetMessage(key), czech);
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    QCOMPARE(dictionary.GetMessage(key), english);
}

void DictionaryTest::languageByIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("yes");
    QTest::newRow("0 Czech") << 0 << u"Ano"_s;
    QTest::newRow("1 Slovak") << 1 << u"Áno"_s;
    QTest::newRow("2 English") << 2 << u"Yes"_s;
    // German, and any index outside the list, fall back to the Czech texts.
    QTest::newRow("3 German takes Czech") << 3 << u"Ano"_s;
    QTest::newRow("4 outside the list") << 4 << u"Ano"_s;
    QTest::newRow("-1 no choice") << -1 << u"Ano"_s;
}

void DictionaryTest::languageByIndex()
{
    QFETCH(int, index);
    QFETCH(QString, yes);
    TDictionaryTALNLang dictionary;
    // Starting from English makes a fallback to Czech visible.
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    dictionary.ChangeLanguageInDictionary(DictionaryLanguage::LetterForIndex(index));
    QCOMPARE(dictionary.GetMessage(u"xLensAno"_s), yes);
    // The count stays 159, so the reload replaced the English entries instead of adding to them.
    QCOMPARE(dictionary.Count(), 159);
}

void DictionaryTest::languageSwitchKeepsOtherKeys()
{
    TDictionaryTALNLang dictionary;
    // A new dictionary is empty until a language is chosen.
    QCOMPARE(dictionary.Count(), 0);
    dictionary.ChangeLanguageInDictionary(u"H"_s);
    dictionary.LoadFromDataSet(translationTable({{u"xLensProfily"_s, u"Profiles"_s}, {u"xServerOnly"_s, u"Extra"_s}}));
    QCOMPARE(dictionary.GetMessage(u"xLensProfily"_s), u"Profiles"_s);
    // A built-in reload overwrites every built-in key and leaves the rest.
    dictionary.ChangeLanguageInDictionary(u"S"_s);
    QCOMPARE(dictionary.GetMessage(u"xLensProfily"_s), u"Profily"_s);
    QCOMPARE(dictionary.GetMessage(u"xLensLabelLoading"_s), u"Čakajte, prosím..."_s);
    QCOMPARE(dictionary.GetMessage(u"xServerOnly"_s), u"Extra"_s);
    // 159 built-in keys plus the one server-only key.
    QCOMPARE(dictionary.Count(), 160);
}

void DictionaryTest::unknownKeyGivesEmptyText()
{
    TDictionaryTALNLang dictionary;
    // Before any language is loaded, even a built-in key gives the empty text.
    QVERIFY(dictionary.GetMessage(u"xLensProfily"_s).isEmpty());
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    QVERIFY(dictionary.GetMessage(u"xLensNoSuchKey"_s).isEmpty());
    // Keys are exact.
    QVERIFY(dictionary.GetMessage(u"xlensprofily"_s).isEmpty());
}

void DictionaryTest::localToJsonIgnoresContents()
{
    TDictionaryTALNLang dictionary;
    dictionary.SetMessage(u"xServerOnly"_s, u"Extra"_s);
    // LocalToJson is static and lists only the built-in keys, so the message set on the instance
    // is not among them.
    const nlohmann::ordered_json keys = TDictionaryTALNLang::LocalToJson();
    QVERIFY(keys.is_array());
    QCOMPARE(keys.size(), std::size_t(159));
    QCOMPARE(QString::fromStdString(keys[1].get<std::string>()), u"xLensTarvikLens"_s);
    QCOMPARE(QString::fromStdString(keys[158].get<std::string>()), u"xLensBadTimeFormat"_s);
}

void DictionaryTest::loadFromDataSet()
{
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"H"_s);
    // Row 0 maps a key to itself, which must be skipped, so the Czech text Profily stays.
    ResultTable table = translationTable({{u"xLensProfily"_s, u"xLensProfily"_s},
                                          {u"xLensAno"_s, u"Ja"_s},
                                          {u"xLensNe"_s, u"Nein"_s}});
    // The cursor is moved to the last row to check that loading still reads every row and puts the
    // cursor back where it was.
    table.SetRecNo(2);
    dictionary.LoadFromDataSet(table);
    QCOMPARE(dictionary.GetMessage(u"xLensProfily"_s), u"Profily"_s);
    QCOMPARE(dictionary.GetMessage(u"xLensAno"_s), u"Ja"_s);
    QCOMPARE(dictionary.GetMessage(u"xLensNe"_s), u"Nein"_s);
    QCOMPARE(table.RecNo(), 2);
    // The field names are matched without regard to case, as in every dataset.
    dictionary.LoadFromDataSet(translationTable({{u"xLensAno"_s, u"Oui"_s}}, u"TEXT"_s));
    QCOMPARE(dictionary.GetMessage(u"xLensAno"_s), u"Oui"_s);
}

void DictionaryTest::loadFromDataSetWithoutFieldChangesNothing()
{
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    // A table without a Text field throws before any entry changes.
    QVERIFY_THROWS_EXCEPTION(KorvexError,
                             dictionary.LoadFromDataSet(translationTable({{u"xLensAno"_s, u"Ja"_s}}, u"Key"_s)));
    QCOMPARE(dictionary.GetMessage(u"xLensAno"_s), u"Yes"_s);
}

void DictionaryTest::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"hlasky.dat"_s);
    TDictionaryTALNLang saved;
    saved.ChangeLanguageInDictionary(u"E"_s);
    saved.LoadFromDataSet(translationTable({{u"xLensProfily"_s, u"Profile \"A\" \\ ž 😀"_s},
                                            {u"xServerOnly"_s, QString()}}));
    QVERIFY(saved.SaveToFile(path));

    TDictionaryTALNLang loaded;
    QVERIFY(loaded.LoadFromFile(path));
    QCOMPARE(loaded.AllEntries(), saved.AllEntries());
    // Saving again what was loaded gives the same file.
    QVERIFY(loaded.SaveToFile(dir.filePath(u"again.dat"_s)));
    QFile first(path);
    QFile second(dir.filePath(u"again.dat"_s));
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    QCOMPARE(second.readAll(), bytes);

    // Compact JSON in UTF-16 little-endian behind the byte count, keys in the dictionary's order.
    const LengthPrefixed::ReadResult read = LengthPrefixed::Decode(bytes, LengthPrefixed::Encoding::Utf16LE);
    QVERIFY(read.ok());
    QVERIFY2(read.text.startsWith(u"{\"xLensVerze\":\"1.2017.1025 (release 1.17.69)\",\"xLensTarvikLens\":\"Lens\","_s),
             qPrintable(read.text.left(80)));
    QVERIFY(read.text.endsWith(u"\"xServerOnly\":\"\"}"_s));
}

void DictionaryTest::missingFileChangesNothing()
{
    QTemporaryDir dir;
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"S"_s);
    const auto before = dictionary.AllEntries();
    // A missing file counts as success and leaves the entries untouched.
    QVERIFY(dictionary.LoadFromFile(dir.filePath(u"hlasky.dat"_s)));
    QCOMPARE(dictionary.AllEntries(), before);
}

void DictionaryTest::damagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const auto utf16 = [](const QString& text) { return LengthPrefixed::Encode(text, LengthPrefixed::Encoding::Utf16LE); };
    // Each row breaks the file in a different way. damagedFile expects an error naming the file
    // and no change to the entries.
    QTest::newRow("prefix only") << QByteArray::fromHex("80");
    QTest::newRow("odd byte count") << QByteArray::fromHex("037b007d");
    // chopped(4) removes the last two UTF-16 characters, so the byte count promises more than the
    // file holds.
    QTest::newRow("cut short") << utf16(u"{\"xLensAno\":\"Ja\"}"_s).chopped(4);
    QTest::newRow("UTF-8 instead of UTF-16") << LengthPrefixed::Encode(u"{\"xLensAno\":\"Ja\"}"_s, LengthPrefixed::Encoding::Utf8);
    QTest::newRow("an array") << utf16(u"[\"xLensAno\"]"_s);
    // Every value must be a text. One number spoils the whole file, even after a good entry.
    QTest::newRow("a number value") << utf16(u"{\"xLensAno\":\"Ja\",\"xLensNe\":0}"_s);
    QTest::newRow("a nested object") << utf16(u"{\"xLensAno\":{\"a\":\"b\"}}"_s);
    QTest::newRow("text after the object") << utf16(u"{\"xLensAno\":\"Ja\"} x"_s);
}

void DictionaryTest::damagedFile()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"hlasky.dat"_s);
    writeFile(path, bytes);
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    const auto before = dictionary.AllEntries();
    const StorageStatus status = dictionary.LoadFromFile(path);
    QVERIFY(!status.ok());
    QVERIFY2(status.message().contains(u"hlasky.dat"_s), qPrintable(status.message()));
    // The good entries before the fault must not have been applied.
    QCOMPARE(dictionary.AllEntries(), before);
}

void DictionaryTest::readersDuringWrites()
{
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"H"_s);
    // These are all the texts a reader may see: the three built-in ones and the server's. Any
    // other text counts as a wrong read.
    const QSet<QString> allowed{u"Čekejte prosím..."_s, u"Čakajte, prosím..."_s, u"Wait please..."_s, u"Server"_s};
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                if (!allowed.contains(dictionary.GetMessage(u"xLensLabelLoading"_s)))
                    ++wrong;
                // AllToJson must never show fewer than the 159 built-in entries, even while a
                // reload is under way.
                if (dictionary.AllToJson().size() < 159)
                    ++wrong;
                ++reads;
            }
        });
    }
    const char* letters[] = {"H", "S", "E"};
    // 300 language switches, with a server load every tenth round, while the four readers run.
    for (int round = 0; round < 300; ++round) {
        dictionary.ChangeLanguageInDictionary(QString::fromLatin1(letters[round % 3]));
        if (round % 10 == 0)
            dictionary.LoadFromDataSet(translationTable({{u"xLensLabelLoading"_s, u"Server"_s}}));
    }
    // Keeps the readers going until 1000 reads are done, so the check never passes on readers that
    // barely ran.
    while (reads.load() < 1000)
        std::this_thread::yield();
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    QCOMPARE(wrong.load(), 0);
}

void DictionaryTest::coreTextsFollowLanguage()
{
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    // Registered as the source of the core texts. It is removed with nullptr further down, before
    // the dictionary goes out of scope.
    UseDictionaryForCoreTexts(&dictionary);
    QCOMPARE(CoreTexts::UnsupportedResultType(), u"Unsupported result type."_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"hlasky.dat"_s);
    writeFile(path, QByteArray::fromHex("80"));
    // The damaged file's error message is built from the core texts, so its wording follows the
    // dictionary's language.
    const QString english = dictionary.LoadFromFile(path).message();
    dictionary.ChangeLanguageInDictionary(u"S"_s);
    const QString slovak = dictionary.LoadFromFile(path).message();
    // With no dictionary registered, the core texts fall back to Czech, as the third message and
    // the last check show.
    UseDictionaryForCoreTexts(nullptr);
    const QString czech = dictionary.LoadFromFile(path).message();
    QVERIFY2(english.startsWith(u"The file "_s), qPrintable(english));
    QVERIFY2(slovak.startsWith(u"Súbor "_s), qPrintable(slovak));
    QVERIFY2(czech.startsWith(u"Soubor "_s), qPrintable(czech));
    QCOMPARE(CoreTexts::UnsupportedResultType(), u"Nepodporovaný typ výsledku."_s);
}

#endif // Q_MOC_RUN

QTEST_GUILESS_MAIN(DictionaryTest)
#include "tst_dictionary.moc"
