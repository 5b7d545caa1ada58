// Reading hlasky.dat: any bytes are read or refused with a message, a refused file changes nothing, and what
// was read is saved and read back entry for entry, in the same order. Nothing may throw.

#include "FuzzSupport.h"
#include "storage/LengthPrefixedFile.h"
#include "storage/TDictionaryTALNLang.h"

#include <QString>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    const QString fileName = u"hlasky.dat"_s;
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    const auto before = dictionary.AllEntries();
    const StorageStatus status =
        dictionary.LoadFromFileContents(QByteArrayView(bytes.data(), qsizetype(bytes.size())), fileName);
    if (!status.ok()) {
        FuzzRequire(status.message().contains(fileName), "a refusal does not name the file",
                    status.message().toStdString());
        FuzzRequire(dictionary.AllEntries() == before, "a refused file changed the dictionary");
        return 0;
    }
    FuzzRequire(dictionary.Count() >= int(before.size()), "reading a file lost entries");

    const std::string json = dictionary.AllToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const QByteArray saved = LengthPrefixed::Encode(QString::fromStdString(json), LengthPrefixed::Encoding::Utf16LE);
    TDictionaryTALNLang reloaded;
    const StorageStatus again = reloaded.LoadFromFileContents(saved, fileName);
    FuzzRequire(again.ok(), "a saved dictionary cannot be read back", again.message().toStdString());
    FuzzRequire(reloaded.AllEntries() == dictionary.AllEntries(), "a dictionary changes on a save and load", json);
    return 0;
}
