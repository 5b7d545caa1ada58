/*
 * Produces zlib-compressed bodies, in the gzip or the zlib wrapper, for HTTP tests. Both entry
 * points give deflateAll a generator of input pieces, and an empty piece ends the stream with
 * Z_FINISH. EncodedFillerResult streams a JSON head, then spaces at most 1 MiB at a time, then a
 * tail, so the compressed answer is built without ever holding the expanded text.
 */
#include "Compression.h"

#include <zlib.h>

#include <QtGlobal>

#include <algorithm>

namespace Compression {
namespace {

// Compresses what `next` hands out piece by piece until it hands out an empty piece.
template <typename Next> QByteArray deflateAll(QByteArrayView encoding, int strategy, Next&& next)
{
    const bool gzip = encoding == "gzip";
    Q_ASSERT(gzip || encoding == "deflate");
    z_stream stream{};
    // A windowBits value of 15+16 makes zlib write a gzip header and trailer, while plain 15
    // writes the zlib wrapper.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, strategy) != Z_OK)
        qFatal("Compression: deflateInit2 failed");
    QByteArray out;
    char buffer[64 * 1024];
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const QByteArrayView piece = next();
        flush = piece.isEmpty() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = uInt(piece.size());
        // deflate runs again while it fills the whole output buffer, because more output may still
        // be waiting; a partly filled buffer means the piece has been consumed.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

} // namespace

QByteArray Encode(QByteArrayView bytes, QByteArrayView encoding)
{
    bool given = false;
    return deflateAll(encoding, Z_DEFAULT_STRATEGY, [&]() -> QByteArrayView {
        if (given)
            return {};
        given = true;
        // Empty input ends the stream on the first piece, which leaves only the wrapper of an
        // empty stream.
        return bytes.isEmpty() ? QByteArrayView() : bytes;
    });
}

QByteArray EncodedFillerResult(QByteArrayView encoding, qint64 expandedBytes)
{
    static constexpr QByteArrayView Head = "{\"result\":[\"";
    static constexpr QByteArrayView Tail = "\"]}";
    const QByteArray spaces(1 << 20, ' ');
    // The head is 12 bytes and the tail 3, so an expandedBytes of 100 gives 85 spaces.
    qint64 fill = expandedBytes - Head.size() - Tail.size();
    Q_ASSERT(fill >= 0);
    int part = 0; // 0 head, 1 filler, 2 tail, 3 done
    // Runs of one byte are all there is to compress, which run-length matching does fastest.
    return deflateAll(encoding, Z_RLE, [&]() -> QByteArrayView {
        switch (part) {
        case 0:
            part = 1;
            return Head;
        case 1:
            if (fill > 0) {
                const qint64 piece = std::min<qint64>(fill, spaces.size());
                fill -= piece;
                return QByteArrayView(spaces.constData(), piece);
            }
            // After the tail the state jumps to 3, so the next call returns an empty piece and
            // finishes. With a fill of 0, the head is followed directly by the tail.
            part = 3;
            return Tail;
        default:
            return {};
        }
    });
}

} // namespace Compression
