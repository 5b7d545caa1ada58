/*
 * Loads a saved reply body from a file or a pipe into a PaddedBuffer, throwing a KorvexError that
 * names the path when the file cannot be opened or read, is empty, or exceeds MaxAnswerBytes. A
 * regular file's size is checked before reading and that many bytes are reserved. A sequential
 * device has no known size, so it is read in 64 KiB chunks and the limit is checked after each
 * one.
 */
#include "AnswerFile.h"

#include "protocol/KorvexError.h"
#include "protocol/KorvexTransport.h"

#include <algorithm>
#include <QFile>

namespace {

constexpr qint64 SequentialChunk = 64 * 1024;

[[noreturn]] void tooLarge(const QString& path)
{
    throw KorvexError(QStringLiteral("%1 is larger than %2 MiB, the largest answer accepted")
                          .arg(path)
                          .arg(MaxAnswerBytes >> 20));
}

} // namespace

std::shared_ptr<const PaddedBuffer> ReadAnswerFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KorvexError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));

    auto buffer = std::make_shared<PaddedBuffer>();
    if (!file.isSequential()) {
        if (quint64(file.size()) > MaxAnswerBytes)
            tooLarge(path);
        buffer->reserve(std::size_t(file.size()));
    }
    // A regular file is read in one piece into the space reserved for it; a pipe in chunks.
    while (file.isSequential() || !file.atEnd()) {
        const qint64 chunk =
            file.isSequential() ? SequentialChunk : std::max(file.size() - file.pos(), SequentialChunk);
        char* space = buffer->appendSpace(std::size_t(chunk));
        const qint64 read = file.read(space, chunk);
        if (read < 0)
            throw KorvexError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        if (read == 0)
            break;
        buffer->commit(std::size_t(read));
        // The size is checked after each commit because a pipe's total is only known once it ends.
        if (buffer->size() > MaxAnswerBytes)
            tooLarge(path);
    }
    if (buffer->size() == 0)
        throw KorvexError(QStringLiteral("%1 is empty").arg(path));
    return buffer;
}
