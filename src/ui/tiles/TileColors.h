#pragma once

#include <QtGlobal>

// Colours of the tiles: alpha colours are 0xAARRGGBB.
namespace TileColors {
inline constexpr quint32 BrandBlue = 0xFF0083B3;   // agenda, datascope and database tiles
inline constexpr quint32 Accent = 0xFFE84F0F;      // the default tile fill
inline constexpr quint32 NeutralGrey = 0xFFA6ADB0; // the checkerboard's base in the "Standard" scheme
inline constexpr quint32 Black = 0xFF000000;
inline constexpr quint32 White = 0xFFFFFFFF;
// An opaque fill is drawn at alpha 0xE0, so the screen shows faintly through every tile.
inline constexpr quint32 FillMask = 0xE0FFFFFF;
// Tiles at least this light get black text and a black icon.
inline constexpr int LightTileLightness = 208;
} // namespace TileColors

// Lightness of an alpha colour, (2·R + 3·G + B) div 6, from 0 to 255.
[[nodiscard]] int RGBtoL(quint32 AColor);
// The text and icon colour on a tile of this colour: black on light tiles, white otherwise.
[[nodiscard]] quint32 TileTextColor(quint32 ATileColor);
// A colour stored red-first (red in bits 0-7, green 8-15, blue 16-23; the top byte ignored) as an opaque alpha
// colour.
[[nodiscard]] quint32 ColorToAlphaColor(quint32 AColor);
// The checkerboard colour of tile AIndex (1-based) in a grid of AColumns (at least 1) columns. AScheme 1
// ("Standard+") alternates brand blue with the accent, any other scheme grey with the accent.
[[nodiscard]] quint32 GetRowColor(int AIndex, int AColumns, int AScheme);
