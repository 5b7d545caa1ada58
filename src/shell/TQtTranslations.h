#pragma once

#include <QObject>
#include <QString>

class QTranslator;

// Qt's own texts (the buttons and labels of its standard dialogs: file and date pickers, input dialogs) in the
// interface language: the Qt translation of that language is installed in the application and replaced when the
// language changes. English needs none, since Qt's texts are English.
class TQtTranslations final : public QObject
{
    Q_OBJECT

public:
    // The translation is removed from the application with this object (its translator goes with it).
    explicit TQtTranslations(QObject* AParent = nullptr);

    // Takes the translation for an interface-language index (0 Czech, 1 Slovak, 2 English, 3 German, which reads the
    // Czech texts like the rest of the interface). A translation that is not installed on the system leaves Qt's
    // English texts and says so in the log.
    void Use(int ALanguageIndex);

private:
    // The Qt translation file's language code for an interface-language index; empty for English.
    [[nodiscard]] static QString CodeForIndex(int ALanguageIndex);

    QTranslator* m_translator = nullptr;
    QString m_installed; // the language code installed now, empty for none
};
