#include "tiles/TListBoxItemTALNTile.h"
#include "tiles/TTileDelegate.h"

#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

// Tiles painted into an image the size of one grid cell (200 × 140, margins 15): the fill spans 15..185 × 15..125,
// the picture area 30..60 high, the title 70..120, the check mark near the top right corner.
class TileDelegateTest final : public QObject
{
    Q_OBJECT

private slots:
    void fillIsDrawnAtAlphaE0WithRoundedCorners();
    void checkMarkHalvesTheTileButNotTheMark();
    void pictureTakesTheTextColour_data();
    void pictureTakesTheTextColour();
    void turnedPictureComesBackUpright();
    void longTitleStaysInsideItsBox();

private:
    static constexpr QPoint PlainFill{25, 45};
    static constexpr QPoint PictureCentre{100, 45};
    static QImage render(const TListBoxItemTALNTile& tile);
    static QImage twoColourPicture(); // left half red, right half blue, a transparent band at the bottom
};

QImage TileDelegateTest::render(const TListBoxItemTALNTile& tile)
{
    QImage image(200, 140, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TTileDelegate::PaintTile(painter, QRectF(0, 0, 200, 140), QMargins(15, 15, 15, 15), tile);
    painter.end();
    return image;
}

QImage TileDelegateTest::twoColourPicture()
{
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.fillRect(0, 0, 20, 30, Qt::red);
    p.fillRect(20, 0, 20, 30, Qt::blue);
    return picture;
}

static bool near(QRgb actual, QRgb expected, int tolerance = 2)
{
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
           && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance
           && qAbs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

#define QVERIFY_PIXEL(image, point, expected)                                                                    \
    QVERIFY2(near((image).pixel(point), (expected)),                                                              \
             qPrintable(u"pixel %1,%2 is %3, expected %4"_s.arg((point).x()).arg((point).y())                     \
                            .arg((image).pixel(point), 8, 16, QChar(u'0'))                                        \
                            .arg(QRgb(expected), 8, 16, QChar(u'0'))))

void TileDelegateTest::fillIsDrawnAtAlphaE0WithRoundedCorners()
{
    TListBoxItemTALNTile tile;
    tile.TileTitle = u"Faktury"_s;
    // A fresh tile is the solid accent colour until a colour is set.
    QVERIFY_PIXEL(render(tile), PlainFill, 0xFFE84F0Fu);
    tile.SetTileColor(0xFF0083B3);
    const QImage image = render(tile);
    QVERIFY_PIXEL(image, PlainFill, 0xE00083B3u);
    QCOMPARE(qAlpha(image.pixel(5, 5)), 0);   // the margin
    QCOMPARE(qAlpha(image.pixel(15, 15)), 0); // the rounded corner is cut
    QCOMPARE(qAlpha(image.pixel(15, 70)), 0xE0);
}

void TileDelegateTest::checkMarkHalvesTheTileButNotTheMark()
{
    TListBoxItemTALNTile tile;
    tile.SetTileColor(0xFF0083B3);
    const QPoint markCentre(168, 32);
    const QRgb markBefore = render(tile).pixel(markCentre);

    tile.SetIsCheckMark(true);
    const QImage checked = render(tile);
    QVERIFY_PIXEL(checked, PlainFill, 0x700083B3u);
    QVERIFY_PIXEL(checked, QPoint(168, 26), 0xFFFFFFFFu); // the white disc of the mark, solid
    QVERIFY(checked.pixel(markCentre) != markBefore);

    tile.SetIsCheckMark(false);
    const QImage unchecked = render(tile);
    QVERIFY_PIXEL(unchecked, PlainFill, 0xE00083B3u);
    QCOMPARE(unchecked.pixel(markCentre), markBefore);
}

void TileDelegateTest::pictureTakesTheTextColour_data()
{
    QTest::addColumn<quint32>("tileColor");
    QTest::addColumn<bool>("recolor");
    QTest::addColumn<QRgb>("leftHalf");
    QTest::addColumn<QRgb>("rightHalf");
    QTest::newRow("dark tile, white icon") << 0xFF0083B3u << true << 0xFFFFFFFFu << 0xFFFFFFFFu;
    QTest::newRow("light tile, black icon") << 0xFFFFFF00u << true << 0xFF000000u << 0xFF000000u;
    QTest::newRow("effect off, own colours") << 0xFF0083B3u << false << 0xFFFF0000u << 0xFF0000FFu;
}

void TileDelegateTest::pictureTakesTheTextColour()
{
    QFETCH(quint32, tileColor);
    QFETCH(bool, recolor);
    QFETCH(QRgb, leftHalf);
    QFETCH(QRgb, rightHalf);
    TListBoxItemTALNTile tile;
    tile.SetTileColor(tileColor);
    tile.TileImageRGB = recolor;
    tile.TileImage = twoColourPicture();
    tile.TileTitle = u"MMMM"_s;
    const QImage image = render(tile);
    // The 40 × 40 picture is fitted into 30 × 30 around (100, 45); its opaque part covers the top three quarters.
    QVERIFY_PIXEL(image, QPoint(92, 40), leftHalf);
    QVERIFY_PIXEL(image, QPoint(108, 40), rightHalf);
    // Its transparent band lets the fill show.
    QVERIFY_PIXEL(image, QPoint(100, 58), tileColor & 0xE0FFFFFF);
    // The title is written in the text colour.
    const QRgb text = TileTextColor(tileColor);
    bool found = false;
    for (int y = 70; y < 120 && !found; ++y) {
        for (int x = 20; x < 180 && !found; ++x)
            found = near(image.pixel(x, y), text, 8);
    }
    QVERIFY(found);
}

void TileDelegateTest::turnedPictureComesBackUpright()
{
    TListBoxItemTALNTile tile;
    tile.SetTileColor(0xFF0083B3);
    tile.TileImageRGB = false;
    tile.TileImage = twoColourPicture();
    const QPoint left(92, 40), right(108, 40);
    tile.ImageRotation = 180;
    const QImage turned = render(tile);
    QVERIFY_PIXEL(turned, QPoint(92, 50), 0xFF0000FFu);
    QVERIFY_PIXEL(turned, QPoint(108, 50), 0xFFFF0000u);
    tile.ImageRotation = 360;
    const QImage upright = render(tile);
    QVERIFY_PIXEL(upright, left, 0xFFFF0000u);
    QVERIFY_PIXEL(upright, right, 0xFF0000FFu);
}

void TileDelegateTest::longTitleStaysInsideItsBox()
{
    TListBoxItemTALNTile tile;
    tile.SetTileColor(0xFFFFFFFF); // black text on white, easy to find
    tile.TileTitle = QString(400, u'W') + u" konec"_s;
    tile.DescriptionVisible = false;
    const QImage image = render(tile);
    const TTileGeometry g = TTileDelegate::Layout(QRectF(0, 0, 200, 140), QMargins(15, 15, 15, 15), tile);
    // No text pixel outside the title box: nothing spills over the picture area or past the tile.
    for (int y = 16; y < 124; ++y) {
        for (int x = 26; x < 174; ++x) { // clear of the rounded corners
            if (g.title.adjusted(-1, -1, 1, 1).contains(QPointF(x, y)))
                continue;
            QVERIFY2(qRed(image.pixel(x, y)) > 200, qPrintable(u"text at %1,%2"_s.arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TileDelegateTest)
#include "tst_tile_delegate.moc"
