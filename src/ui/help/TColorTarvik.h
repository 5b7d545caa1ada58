#pragma once

#include <QColor>

#include <optional>

// The brand palette a help bubble can be coloured from; ctNone keeps whatever colour was set directly.
enum class TColorTarvik : quint8 {
    ctBlue,
    ctYellow,
    ctAmber,
    ctRed,
    ctViolet,
    ctMint,
    ctGreen,
    ctDarkBlue,
    ctDarkYellow,
    ctDarkAmber,
    ctDarkRed,
    ctDarkViolet,
    ctDarkMint,
    ctDarkGreen,
    ctNone,
};

// The ARGB value of a palette entry; none for ctNone.
[[nodiscard]] std::optional<QRgb> ColorTarvikValue(TColorTarvik AEntry);

// The palette entry whose value is exactly AColor, or ctNone when the colour is not in the palette.
[[nodiscard]] TColorTarvik ColorTarvikOf(QRgb AColor);
