#include "CoreTexts.h"
#include "StorageTexts.h"
#include "TDictionaryTALNLang.h"

void UseDictionaryForCoreTexts(const TDictionaryTALNLang* dictionary)
{
    if (!dictionary) {
        CoreTexts::SetLookup({});
        return;
    }
    CoreTexts::SetLookup([dictionary](const QString& key) {
        const QString text = dictionary->GetMessage(key);
        // Texts that are not in the table (file messages) follow the dictionary's language on their own.
        return text.isEmpty() ? StorageTexts::ForLanguage(key, dictionary->LanguageLetter()) : text;
    });
}
