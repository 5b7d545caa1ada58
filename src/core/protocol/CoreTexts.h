#pragma once

#include <QString>

#include <functional>

// Texts of the core that the user sees and that the interface language may replace. The application installs
// a lookup (its dictionary); without one, the built-in Czech text is used.
namespace CoreTexts {

using Lookup = std::function<QString(const QString& key)>;
void SetLookup(Lookup lookup);
// The lookup's text for the key, or the fallback when there is no lookup or it has no text.
[[nodiscard]] QString Text(const QString& key, const QString& fallback);

[[nodiscard]] inline QString UnsupportedResultType()
{
    return Text(QStringLiteral("xLensUnsupportedResultType"), QStringLiteral("Nepodporovaný typ výsledku."));
}

} // namespace CoreTexts
