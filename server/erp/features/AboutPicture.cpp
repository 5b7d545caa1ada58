/*
 * Draws a 640×400 "about" picture with a coloured header and the names of the signed-in user and
 * the chosen database. It encodes the picture as PNG and caches the bytes behind a mutex, keyed by
 * the user and database pair.
 */
#include "erp/features/AboutPicture.h"

#include "erp/features/PictureTools.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

QImage DrawAbout(const QString& user, const QString& databaseName)
{
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 640, 120), PaletteColor(0));
    painter.fillRect(QRect(0, 120, 640, 6), PaletteColor(1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawEllipse(QPointF(560, 60), 90, 90);
    // When text cannot be drawn, only the header, stripe and circle are returned.
    if (!CanDrawText())
        return image;

    QFont title(u"DejaVu Sans"_s);
    title.setPixelSize(40);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(32, 20, 560, 80), Qt::AlignLeft | Qt::AlignVCenter, u"TARVIK Korvex"_s);

    QFont body(u"DejaVu Sans"_s);
    body.setPixelSize(20);
    painter.setFont(body);
    painter.setPen(QColor(0xFF002855));
    const QStringList lines = {
        u"Demonstrační aplikační server"_s,
        u"Verze 1.0 (demo)"_s,
        u"Uživatel: %1"_s.arg(user),
        u"Databáze: %1"_s.arg(databaseName.isEmpty() ? u"nevybrána"_s : databaseName),
        u"Všechna data jsou smyšlená."_s,
    };
    // Lines start at y 160 and sit 42 pixels apart, so the fifth line is at 328 and ends at 358,
    // inside the 400-pixel height.
    int y = 160;
    for (const QString& line : lines) {
        painter.drawText(QRect(32, y, 580, 30), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += 42;
    }
    return image;
}

} // namespace

QByteArray AboutPicture(const QString& user, const QString& databaseName)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> cache;
    // A newline joins the names, so user "ab" with database "c" and user "a" with database "bc"
    // get different keys.
    const QString key = user + QLatin1Char('\n') + databaseName;
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = cache.constFind(key); found != cache.constEnd())
            return *found;
    }
    // Drawing runs outside the lock, so two callers missing the same key may both draw; the later
    // insert simply replaces the earlier entry.
    const QByteArray png = ToPng(DrawAbout(user, databaseName));
    const QMutexLocker lock(&mutex);
    cache.insert(key, png);
    return png;
}

} // namespace DemoFeatures
