// Reading profiles.dat: any bytes give profiles or a message naming the file, never both, and what was read
// is written as version 5 and read back profile for profile, credentials included. Nothing may throw.

#include "FuzzSupport.h"
#include "storage/ProfilesFile.h"
#include "storage/TALNCrypt.h"

#include <QString>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    const QString fileName = u"profiles.dat"_s;
    const ProfilesFile::ReadOutcome read = ProfilesFile::FromFileContents(view, fileName);
    FuzzRequire(read.failed() == !read.error.isEmpty(), "a refusal without a message, or a message without one");
    if (read.failed()) {
        FuzzRequire(read.error.contains(fileName), "a refusal does not name the file", read.error.toStdString());
        return 0;
    }
    FuzzRequire(read.ok(), "bytes of a file read as a missing file");

    const QString written = ProfilesFile::ToJson(read.content.profiles);
    const ProfilesFile::ReadOutcome again = ProfilesFile::FromJson(written, fileName);
    FuzzRequire(again.ok() && again.content.problem.isEmpty(), "written profiles cannot be read back",
                written.toStdString());
    FuzzRequire(again.content.profiles == read.content.profiles, "profiles change on a write and read",
                written.toStdString());

    // The input as a credential: scrambling always comes back, whatever the text.
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    FuzzRequire(TryUnscrambleText(ScrambleText(text, TALNCrypt::ProfileKey), TALNCrypt::ProfileKey) == text,
                "a credential changes on scrambling and unscrambling");
    (void)UnscrambleText(QString::fromLatin1(bytes.data(), qsizetype(bytes.size())), TALNCrypt::ProfileKey);
    return 0;
}
