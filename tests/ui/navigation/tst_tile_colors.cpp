/*
 * Table-driven checks of the tile colour helpers. They cover the lightness RGBtoL gives and the
 * text colour a tile takes from it, the checkerboard colour GetRowColor picks by tile index,
 * column count and scheme, and how ColorToAlphaColor turns a colour into opaque ARGB.
 */
#include "tiles/TileColors.h"
#include "tiles/TListBoxItemTALNTile.h"

#include <QTest>

class TileColorsTest final : public QObject
{
    Q_OBJECT

private slots:
    void lightnessDecidesTextColour_data();
    void lightnessDecidesTextColour();
    void checkerboard_data();
    void checkerboard();
    void colorToAlphaColor_data();
    void colorToAlphaColor();
};

void TileColorsTest::lightnessDecidesTextColour_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("lightness");
    QTest::addColumn<quint32>("text");
    QTest::newRow("yellow, light") << 0xFFFFFF00u << 212 << 0xFF000000u;
    // Worked: 0x0083B3 has red 0, green 131 and blue 179; (0 + 393 + 179) / 6 = 95, which is dark,
    // so the text is white. The grey gives (332 + 519 + 176) / 6 = 171, still under 208.
    QTest::newRow("brand blue") << 0xFF0083B3u << 95 << 0xFFFFFFFFu;
    QTest::newRow("accent") << 0xFFE84F0Fu << 119 << 0xFFFFFFFFu;
    QTest::newRow("grey of Standard") << 0xFFA6ADB0u << 171 << 0xFFFFFFFFu;
    QTest::newRow("white") << 0xFFFFFFFFu << 255 << 0xFF000000u;
    QTest::newRow("black") << 0xFF000000u << 0 << 0xFFFFFFFFu;
    // The boundary: 208 is light, 207 is not. (2·208 + 3·208 + 208) div 6 = 208.
    QTest::newRow("exactly 208") << 0xFFD0D0D0u << 208 << 0xFF000000u;
    QTest::newRow("just under") << 0xFFCFCFCFu << 207 << 0xFFFFFFFFu;
    // Integer division truncates: (2·0 + 3·0 + 5) / 6 = 0; the alpha byte never counts.
    QTest::newRow("truncates, alpha ignored") << 0x12000005u << 0 << 0xFFFFFFFFu;
}

void TileColorsTest::lightnessDecidesTextColour()
{
    QFETCH(quint32, color);
    QFETCH(int, lightness);
    QFETCH(quint32, text);
    QCOMPARE(RGBtoL(color), lightness);

    TListBoxItemTALNTile tile;
    tile.TileImageRGB = false;
    // Setting a colour turns TileImageRGB back on. The fill keeps the colour's RGB and ANDs its
    // alpha byte with 0xE0, so 0xFF becomes 0xE0.
    tile.SetTileColor(color);
    QCOMPARE(tile.TileColor(), color);
    QCOMPARE(tile.FillColor(), color & 0xE0FFFFFFu);
    QCOMPARE(tile.TextColor(), text);
    QVERIFY(tile.TileImageRGB);
}

void TileColorsTest::checkerboard_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QList<quint32>>("colors"); // indexes 1, 2, ...
    constexpr quint32 A = 0xFFE84F0F, G = 0xFFA6ADB0, B = 0xFF0083B3;
    // Indexes count from 1. With an even column count, each tile row starts with the other colour
    // than the row before, as in A G / G A; with an odd count, alternating by index already gives
    // the board.
    QTest::newRow("2 columns, Standard") << 2 << 0 << QList<quint32>{A, G, G, A, A, G};
    QTest::newRow("2 columns, Standard+") << 2 << 1 << QList<quint32>{A, B, B, A, A, B};
    QTest::newRow("3 columns, Standard+") << 3 << 1 << QList<quint32>{A, B, A, B, A, B};
    QTest::newRow("1 column, Standard") << 1 << 0 << QList<quint32>{A, G, A, G};
    QTest::newRow("4 columns, Standard+") << 4 << 1 << QList<quint32>{A, B, A, B, B, A, B, A};
    // Scheme 0 pairs the accent with grey and scheme 1 pairs it with blue; 7 falls back to the
    // grey pair.
    QTest::newRow("unknown scheme is Standard") << 2 << 7 << QList<quint32>{A, G, G, A};
}

void TileColorsTest::checkerboard()
{
    QFETCH(int, columns);
    QFETCH(int, scheme);
    QFETCH(QList<quint32>, colors);
    for (int i = 0; i < colors.size(); ++i)
        QCOMPARE(GetRowColor(i + 1, columns, scheme), colors[i]);
}

void TileColorsTest::colorToAlphaColor_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("red first") << 0x0000FFu << 0xFFFF0000u;
    QTest::newRow("blue last") << 0xFF0000u << 0xFF0000FFu;
    // The low byte becomes red and the third byte becomes blue, so 0x336699 gives 0x996633, and
    // the top byte is replaced by 0xFF.
    QTest::newRow("top byte ignored") << 0x7F336699u << 0xFF996633u;
}

void TileColorsTest::colorToAlphaColor()
{
    QFETCH(quint32, color);
    QFETCH(quint32, expected);
    QCOMPARE(ColorToAlphaColor(color), expected);
}

QTEST_GUILESS_MAIN(TileColorsTest)
#include "tst_tile_colors.moc"
