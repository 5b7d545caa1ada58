#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Answers compressed as an HTTP server sends them, for the tests of compressed answers.
namespace Compression {

// The bytes compressed for the Content-Encoding "gzip" or "deflate" (the zlib format, as HTTP means it).
[[nodiscard]] QByteArray Encode(QByteArrayView bytes, QByteArrayView encoding);
// {"result":["   ...   "]} of exactly `expandedBytes` bytes, compressed, without the expanded text ever being
// held: a small answer that grows huge once expanded.
[[nodiscard]] QByteArray EncodedFillerResult(QByteArrayView encoding, qint64 expandedBytes);

} // namespace Compression
