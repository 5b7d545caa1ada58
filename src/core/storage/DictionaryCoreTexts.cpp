#include "protocol/CoreTexts.h"
#include "storage/ProfileTexts.h"
#include "storage/StorageTexts.h"
#include "storage/TDictionaryTALNLang.h"

void UseDictionaryForCoreTexts(const TDictionaryTALNLang* dictionary)
{
    if (!dictionary) {
        CoreTexts::SetLookup({});
        return;
    }
    CoreTexts::SetLookup([dictionary](const QString& key) {
        if (QString text = dictionary->GetMessage(key); !text.isEmpty())
            return text;
        // Texts that are not in the table (file and certificate messages) follow the dictionary's language on
        // their own.
        const QString letter = dictionary->LanguageLetter();
        if (QString text = StorageTexts::ForLanguage(key, letter); !text.isEmpty())
            return text;
        return ProfileTexts::ForLanguage(key, letter);
    });
}
