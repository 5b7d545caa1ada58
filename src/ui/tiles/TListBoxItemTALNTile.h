#pragma once

#include "tiles/TileColors.h"

#include <QImage>
#include <QMetaType>
#include <QString>

// One tile of a tile list: title, optional description, icon and fill colour, with the text and icon colour that
// follow from the fill, the check mark of the profiles' edit mode, and the values the screens keep on a tile (detail
// text, tag string, integer tag). A plain value; TTileModel holds the tiles of one list.
class TListBoxItemTALNTile final
{
public:
    static constexpr int TitlePixelSize = 15;
    static constexpr int DescriptionPixelSize = 12;

    // ---- Texts and values kept for the screens ---------------------------------------------------------------
    QString TileTitle;
    QString TileDesct;      // shown only when DescriptionVisible
    bool DescriptionVisible = false;
    QString ItemData;       // the list item's detail text (a database's SysName, an agenda's method...)
    QString TagString;
    int Tag = 0;

    // ---- Look ------------------------------------------------------------------------------------------------
    QImage TileImage;
    bool TileImageVisible = true;
    // The title may be docked at the top (above a description) instead of the bottom, bold and in another size.
    bool TitleAtTop = false;
    bool TitleBold = false;
    int TitleSize = TitlePixelSize;
    // Degrees the image is turned by while its icon loads; 0 and 360 are upright.
    qreal ImageRotation = 0;

    // The colour as given, the rectangle's fill (drawn at alpha 0xE0) and the colour of the texts and the icon.
    void SetTileColor(quint32 AColor);
    [[nodiscard]] quint32 TileColor() const { return m_tileColor; }
    [[nodiscard]] quint32 FillColor() const { return m_fillColor; }
    [[nodiscard]] quint32 TextColor() const { return m_textColor; }

    // Whether the image colour effect repaints the icon in the text colour (an icon from the server keeps its
    // own colours). SetTileColor switches it on.
    bool TileImageRGB = true;

    // The check mark: shown, and the whole rectangle drawn at half opacity.
    void SetIsCheckMark(bool AValue) { m_checkMark = AValue; }
    [[nodiscard]] bool IsCheckMark() const { return m_checkMark; }
    [[nodiscard]] qreal TileOpacity() const { return m_checkMark ? 0.5 : 1.0; }

private:
    quint32 m_tileColor = TileColors::Accent;
    quint32 m_fillColor = TileColors::Accent;
    quint32 m_textColor = TileColors::White;
    bool m_checkMark = false;
};

Q_DECLARE_METATYPE(TListBoxItemTALNTile)
