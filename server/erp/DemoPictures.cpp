/*
 * Draws the logos, photos and PDF documents of the demo's blob columns with QPainter and encodes
 * each into bytes in memory. Logo and Photo paint QImages, which Encode writes as PNG or JPEG.
 * Document paints straight into a PDF writer on a buffer. Text is drawn only when a
 * QGuiApplication exists; otherwise every picture is still produced, with shapes only.
 */
#include "erp/DemoPictureMaker.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace {

// Text needs the font database, which only a GUI application has; without one the pictures carry shapes only.
bool CanDrawText() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Writes the image into bytes through an in-memory buffer. A `quality` of -1 leaves the format's
// default.
QByteArray Encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A company logo: a coloured badge with a letter.
QImage Logo(QColor colour, QChar letter, bool round)
{
    // Premultiplied ARGB filled with transparency, so the corners outside the round or rounded
    // badge stay see-through in the PNG.
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    if (round)
        painter.drawEllipse(QRectF(4, 4, 88, 88));
    else
        painter.drawRoundedRect(QRectF(6, 6, 84, 84), 14, 14);
    painter.setBrush(colour.lighter(160));
    painter.drawRect(QRectF(20, 64, 56, 8));
    if (CanDrawText()) {
        QFont font = painter.font();
        font.setPixelSize(48);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 4, 96, 64), Qt::AlignCenter, QString(letter));
    }
    return image;
}

// A portrait-like photo: a soft background, a head and shoulders.
QImage Photo(QColor background, QColor shirt)
{
    // RGB32 has no alpha and is not cleared first; the gradient fill over the whole rect sets
    // every pixel.
    QImage image(120, 150, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 150);
    gradient.setColorAt(0, background.lighter(140));
    gradient.setColorAt(1, background);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shirt);
    // The shoulders' circle runs from y 100 to 190, past the 150-pixel bottom, so only its upper
    // arc shows.
    painter.drawEllipse(QRectF(15, 100, 90, 90));
    painter.setBrush(QColor(0xF1, 0xC2, 0x9B));
    painter.drawEllipse(QRectF(35, 30, 50, 62));
    painter.setBrush(QColor(0x5A, 0x3A, 0x22));
    // Angles are in sixteenths of a degree, so 0 to 180·16 is the upper half: hair over the top of
    // the head.
    painter.drawChord(QRectF(33, 24, 54, 46), 0, 180 * 16);
    return image;
}

// A one-page document: a received invoice or a delivery note.
QByteArray Document(const QString& title, const QString& number, double amount)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    // At 72 dpi one device unit is one point, so the A5 page is about 420 by 595 units and the
    // coordinates below fit inside it.
    writer.setResolution(72);
    writer.setTitle(title + u' ' + number);
    writer.setCreator(u"korvex-demo-server"_s);
    QPainter painter(&writer);
    painter.setPen(QPen(QColor(0x00, 0x83, 0xB3), 3));
    painter.drawRect(QRectF(20, 20, 380, 60));
    painter.setPen(QPen(Qt::gray, 1));
    for (int line = 0; line < 8; ++line)
        painter.drawLine(QPointF(30, 120 + line * 28), QPointF(390, 120 + line * 28));
    if (CanDrawText()) {
        QFont font = painter.font();
        font.setPointSize(16);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(30, 25, 360, 50), Qt::AlignVCenter | Qt::AlignLeft, title + u' ' + number);
        font.setPointSize(11);
        font.setBold(false);
        painter.setFont(font);
        painter.drawText(QPointF(30, 370), u"Celkem k úhradě: %1 Kč"_s.arg(amount, 0, 'f', 2));
    }
    // Finishes the PDF, so `bytes` holds the whole document when it is returned.
    painter.end();
    return bytes;
}

} // namespace

DemoPictures MakeDemoPictures()
{
    DemoPictures pictures;
    pictures.png = {Encode(Logo(QColor(0x00, 0x83, 0xB3), u'K', true), "PNG"),
                    Encode(Logo(QColor(0xE8, 0x4F, 0x0F), u'S', false), "PNG"),
                    Encode(Logo(QColor(0x2E, 0x8B, 0x57), u'Ž', true), "PNG")};
    pictures.jpeg = {Encode(Photo(QColor(0x9F, 0xB8, 0xD0), QColor(0x30, 0x40, 0x70)), "JPEG", 80),
                     Encode(Photo(QColor(0xD8, 0xC3, 0xA5), QColor(0x80, 0x20, 0x30)), "JPEG", 80),
                     Encode(Photo(QColor(0xB5, 0xD3, 0xB0), QColor(0x22, 0x22, 0x22)), "JPEG", 80)};
    // Amounts are printed with two decimals, so 12'870.5 shows as "12870.50 Kč".
    pictures.pdf = {Document(u"Faktura přijatá"_s, u"FP-2025-0117"_s, 48'150.0),
                    Document(u"Dodací list"_s, u"DL-2025-0342"_s, 12'870.5)};
    return pictures;
}
