/*
 * Setting a tile colour derives its fill and text colours and switches icon recolouring back on.
 */
#include "tiles/TListBoxItemTALNTile.h"

void TListBoxItemTALNTile::SetTileColor(quint32 AColor)
{
    m_tileColor = AColor;
    m_fillColor = AColor & TileColors::FillMask;
    TileImageRGB = true;
    m_textColor = TileTextColor(AColor);
}
