#pragma once

#include <QString>

// Languages the help bubbles are written in. German interface users read the Czech texts, as for the rest of the
// built-in texts.
enum class THelpLanguage : quint8 { hlCzech, hlSlovak, hlEnglish };

// The help language for an index of the interface-language choice (0 Czech, 1 Slovak, 2 English, 3 German).
[[nodiscard]] THelpLanguage HelpLanguageOfIndex(int AIndex);

// Captions of the two buttons of the first-start question.
[[nodiscard]] QString HelpYesText(THelpLanguage ALanguage);
[[nodiscard]] QString HelpNoText(THelpLanguage ALanguage);
