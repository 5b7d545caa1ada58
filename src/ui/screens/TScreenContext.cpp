/*
 * Forwards the window's parts to the screens. Text tries the dictionary first, then the screens'
 * own table in the dictionary's language letter. ShowMessage builds a self-deleting window-modal
 * box. RefreshTexty may switch the dictionary's language, re-texts the screens, then records the
 * chosen index in the settings.
 */
#include "screens/TScreenContext.h"

#include "screens/Dialogs.h"
#include "screens/ScreenTexts.h"
#include "screens/TAppSettings.h"
#include "storage/DictionaryLanguage.h"
#include "storage/TDictionaryTALNLang.h"

#include <QMessageBox>
#include <QWidget>

TScreenContext::TScreenContext(Parts AParts, QObject* parent) : QObject(parent), m_parts(std::move(AParts))
{
    setObjectName(QStringLiteral("ScreenContext"));
}

QString TScreenContext::Text(const QString& AKey) const
{
    QString text = m_parts.dictionary->GetMessage(AKey);
    // An empty dictionary text, including an empty text stored for a key, falls back to
    // ScreenTexts.
    if (text.isEmpty())
        text = ScreenTexts::ForLanguage(AKey, m_parts.dictionary->LanguageLetter());
    return text;
}

int TScreenContext::LanguageIndex() const
{
    const int index = m_parts.settings->DefaultLanguage();
    // The setting stays -1 until a choice is applied; until then the index reads as 0, Czech.
    return index >= 0 ? index : 0;
}

void TScreenContext::ShowMessage(const QString& AText, const QString& AObjectName) const
{
    QWidget* window = m_parts.window;
    // The box takes the window's title and has only an OK button, so its one answer needs no
    // callback.
    auto* box = new QMessageBox(QMessageBox::NoIcon, window->windowTitle(), AText, QMessageBox::Ok, window);
    box->setObjectName(AObjectName);
    Dialogs::UseInterfaceTexts(*this, *box);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TScreenContext::ShowNotAvailable() const
{
    ShowMessage(Text(ScreenTexts::NotAvailable.toString()), QStringLiteral("MessageNotAvailable"));
}

void TScreenContext::RefreshTexty(bool AUseLocalHlasky, int AcmbDefaultLanguageItemIndex)
{
    // Without AUseLocalHlasky the loaded texts stay as they are and the screens are only
    // re-texted.
    if (AUseLocalHlasky)
        m_parts.dictionary->ChangeLanguageInDictionary(DictionaryLanguage::LetterForIndex(AcmbDefaultLanguageItemIndex));
    // Emitted before the setting is stored. SetValue emits changed only for a new index, so the
    // language handler runs only on a real change.
    Q_EMIT textsChanged();
    // Choosing the language runs its change handler: the texts of that language are loaded and saved.
    m_parts.settings->SetValue(TAppSettings::Setting::DefaultLanguage, AcmbDefaultLanguageItemIndex);
}
