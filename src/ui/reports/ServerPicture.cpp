/*
 * Decodes picture bytes from the server through an in-memory buffer, and checks the size in the
 * header before any pixel is decoded.
 */
#include "reports/ServerPicture.h"

#include "protocol/KorvexError.h"

#include <QBuffer>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace ServerPicture {

QImage Decode(const QByteArray& ABytes, const QString& AFailure)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    if (!buffer.open(QIODevice::ReadOnly))
        throw KorvexError(AFailure);
    QImageReader reader(&buffer);
    // The size is read from the header before any pixel is decoded.
    const QSize size = reader.size();
    if (size.isValid() && size.isEmpty())
        throw KorvexError(AFailure);
    // The product is taken in qint64 so that no int overflow can hide a huge size. For example,
    // 10000 × 8000 is 80,000,000 pixels, which is over the 67,108,864 limit, so the message names
    // 10000 × 8000.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        throw KorvexError(u"%1 (%2 × %3)"_s.arg(AFailure).arg(size.width()).arg(size.height()));
    QImage picture;
    if (!reader.read(&picture) || picture.isNull() || picture.size().isEmpty())
        throw KorvexError(AFailure);
    return picture;
}

} // namespace ServerPicture
