/*
 * Does colour arithmetic for tiles on 0xAARRGGBB values: a weighted lightness chooses the text
 * colour, a byte swap converts red-first colours, and a checkerboard rule picks each tile's fill.
 */
#include "tiles/TileColors.h"

int RGBtoL(quint32 AColor)
{
    const int r = int((AColor >> 16) & 0xFF);
    const int g = int((AColor >> 8) & 0xFF);
    const int b = int(AColor & 0xFF);
    // Green weighs most: white gives 255, while pure green gives 3 × 255 / 6 = 127 and so still
    // gets white text.
    return (2 * r + 3 * g + b) / 6;
}

quint32 TileTextColor(quint32 ATileColor)
{
    return RGBtoL(ATileColor) >= TileColors::LightTileLightness ? TileColors::Black : TileColors::White;
}

quint32 ColorToAlphaColor(quint32 AColor)
{
    const quint32 red = AColor & 0xFF;
    const quint32 green = (AColor >> 8) & 0xFF;
    const quint32 blue = (AColor >> 16) & 0xFF;
    return 0xFF000000u + red * 65536u + green * 256u + blue;
}

quint32 GetRowColor(int AIndex, int AColumns, int AScheme)
{
    const quint32 base = AScheme == 1 ? TileColors::BrandBlue : TileColors::NeutralGrey;
    const int columns = qMax(1, AColumns);
    const bool indexEven = AIndex % 2 == 0;
    if (columns % 2 == 1)
        return indexEven ? base : TileColors::Accent;
    // With an even column count, alternating by index alone would give stripes: every other row flips.
    const int row = (AIndex - 1) / columns + 1;
    const bool rowEven = row % 2 == 0;
    return rowEven != indexEven ? base : TileColors::Accent;
}
