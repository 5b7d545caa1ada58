#pragma once

#include "storage/LengthPrefixedFile.h"
#include "storage/StorageStatus.h"
#include "storage/TTarvikProfile.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// profiles.dat: one length-prefixed UTF-16 little-endian text holding compact JSON. Versions 1 to 5 are read
// (version 1 is a bare array with clear-text credentials; later ones an object with "Version" and "Profiles"),
// version 5 is written. Input is hostile: whatever the bytes, reading gives profiles or a clear message.
namespace ProfilesFile {

inline constexpr int CurrentVersion = 5;
// A profile takes a few hundred bytes; a file near this size is damaged and is not read.
inline constexpr qint64 MaxTextBytes = 16 * 1024 * 1024;

// What a readable file holds.
struct Content
{
    int version = CurrentVersion;
    // In file order, with what each version leaves out at its defaults. IDs and positions are as stored (an ID
    // that is not a number reads as 0, which the profile list replaces by a fresh one).
    QList<TTarvikProfile> profiles;
    // The first thing that was not taken as written (an entry that is no profile, a value of the wrong type,
    // credentials that do not unscramble, a newer version); empty when everything was read.
    QString problem;
};

struct ReadOutcome
{
    using Status = LengthPrefixed::ReadResult::Status;
    Status status = Status::Missing;
    Content content;  // when Ok
    QString error;    // when Failed: the message about the file

    [[nodiscard]] bool ok() const { return status == Status::Ok; }
    [[nodiscard]] bool missing() const { return status == Status::Missing; }
    [[nodiscard]] bool failed() const { return status == Status::Failed; }
};

// The JSON text as profiles; failed when it is no JSON or holds no profile list. fileName names the file in
// messages.
[[nodiscard]] ReadOutcome FromJson(const QString& json, const QString& fileName);
// The bytes of a whole file.
[[nodiscard]] ReadOutcome FromFileContents(QByteArrayView bytes, const QString& fileName);
[[nodiscard]] ReadOutcome Read(const QString& path);

// Version 5: {"Version":"5","Profiles":[…]} with each profile's members in the fixed order, credentials
// scrambled, every value a string except "Landing".
[[nodiscard]] QString ToJson(const QList<TTarvikProfile>& profiles);
// Writes the whole file, readable by its owner only, and replaces the old one atomically.
[[nodiscard]] StorageStatus Write(const QString& path, const QList<TTarvikProfile>& profiles);

} // namespace ProfilesFile
