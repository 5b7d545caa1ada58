#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures the server draws (graphs, the about picture), read as hostile input: anything the image decoder
// cannot read, an empty picture and one too large to hold fail with a KorvexError carrying AFailure, with the
// size named when it is too large. Any thread.
namespace ServerPicture {

// The largest picture taken, in pixels.
inline constexpr qint64 MaxPixels = qint64(8192) * 8192;

[[nodiscard]] QImage Decode(const QByteArray& ABytes, const QString& AFailure);

} // namespace ServerPicture
