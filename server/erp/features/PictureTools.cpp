/*
 * Shared helpers for the drawn pictures: a hash of a text that is the same in every run, a fixed
 * palette picked by that hash, a check whether fonts can be used, and PNG encoding of an image
 * into memory.
 */
#include "erp/features/PictureTools.h"

#include <QBuffer>
#include <QGuiApplication>

#include <array>

namespace DemoFeatures {

quint32 StableHash(const QString& text)
{
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

QColor PaletteColor(quint32 index)
{
    static constexpr std::array<QRgb, 8> colors = {0xFF0083B3, 0xFFE84F0F, 0xFF2E7D32, 0xFF6A1B9A,
                                                   0xFF00695C, 0xFFC62828, 0xFF455A64, 0xFFAD7A00};
    // Any index is accepted, because the remainder picks one of the eight entries; an index of 9
    // gives the second colour.
    return QColor::fromRgba(colors[index % colors.size()]);
}

bool CanDrawText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QByteArray ToPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace DemoFeatures
