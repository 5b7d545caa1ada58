#pragma once

#include <QString>

// Languages the help bubbles are written in. German interface users read the Czech texts, as for the rest of the
// built-in texts.
enum class THelpLanguage : quint8 { hlCzech, hlSlovak, hlEnglish };

// The help language for an index of the interface-language choice (0 Czech, 1 Slovak, 2 English, 3 German).
[[nodiscard]] THelpLanguage HelpLanguageOfIndex(int AIndex);

// Title and description of one bubble in one language.
struct THelpText final
{
    QString Title;
    QString Description;
};

// The texts of the bubble named ABubble (see HelpBubbleName); empty texts for a name the table does not know.
// These texts live beside the dictionary, not in it: the server's translation request covers the dictionary's
// own keys only.
[[nodiscard]] THelpText HelpText(QStringView ABubble, THelpLanguage ALanguage);

// Captions of the two buttons of the first-start question.
[[nodiscard]] QString HelpYesText(THelpLanguage ALanguage);
[[nodiscard]] QString HelpNoText(THelpLanguage ALanguage);
