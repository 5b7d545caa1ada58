// Reading the demo folder's note: any bytes give a note or nothing, a note's ports are real ports and its IDs
// positive, and a note read is written and read back unchanged. Nothing may throw.

#include "FuzzSupport.h"
#include "storage/DemoFolderProfiles.h"
#include "storage/LengthPrefixedFile.h"

#include <QString>

namespace {

void check(const QString& text)
{
    const std::optional<TDemoNote> note = DemoFolderProfiles::ParseNote(text);
    if (!note)
        return;
    FuzzRequire(note->server.restPort > 0 && note->server.tcpPort > 0, "a note with port 0");
    for (const qint32 id : note->ids)
        FuzzRequire(id > 0, "a note with an ID below 1");
    const QString written = DemoFolderProfiles::NoteJson(*note);
    FuzzRequire(DemoFolderProfiles::ParseNote(written) == note, "a note changes on a round trip", written.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    // As the file: the byte count, then UTF-8.
    const LengthPrefixed::ReadResult read =
        LengthPrefixed::Decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())), LengthPrefixed::Encoding::Utf8);
    if (read.ok())
        check(read.text);
    // As the note's JSON itself.
    check(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    return 0;
}
