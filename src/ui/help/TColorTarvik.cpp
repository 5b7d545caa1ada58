/*
 * Maps the brand palette entries to their ARGB values, and a colour back to an entry by exact
 * match.
 */
#include "help/TColorTarvik.h"

#include <array>

namespace {

// Ordered exactly as the enum, so index i holds the value of entry i, each fully opaque; ctNone
// has no slot.
constexpr std::array<QRgb, 14> kPalette = {
    0xFF00A3E0, 0xFFFDC300, 0xFFF28700, 0xFFE84F0F, 0xFF8581BD, 0xFF5BC199, 0xFF00AA4F,
    0xFF0083B3, 0xFFCB9C00, 0xFFC16D04, 0xFFBA4110, 0xFF6B6897, 0xFF4D9679, 0xFF188641,
};

} // namespace

std::optional<QRgb> ColorTarvikValue(TColorTarvik AEntry)
{
    const auto index = static_cast<std::size_t>(AEntry);
    // ctNone and any out-of-range value land here.
    if (index >= kPalette.size())
        return std::nullopt;
    return kPalette[index];
}

TColorTarvik ColorTarvikOf(QRgb AColor)
{
    // A colour that differs in any bit, alpha included, matches no entry.
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i] == AColor)
            return static_cast<TColorTarvik>(i);
    }
    return TColorTarvik::ctNone;
}
