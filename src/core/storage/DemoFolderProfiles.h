#pragma once

#include "storage/StorageStatus.h"

#include <QList>
#include <QString>

#include <optional>

class TTarvikProfiles;

// The demo server a --demo run starts inside the program: its loopback host and the two free ports it took.
struct TDemoEndpoint
{
    QString host;
    quint16 restPort = 0;
    quint16 tcpPort = 0;

    friend bool operator==(const TDemoEndpoint&, const TDemoEndpoint&) = default;
};

// What the demo data folder remembers of its demo profiles: the server they were pointed at last and their IDs.
struct TDemoNote
{
    TDemoEndpoint server;
    QList<qint32> ids;

    friend bool operator==(const TDemoNote&, const TDemoNote&) = default;
};

// The two profiles of the demo data folder ("Demo REST", "Demo TCP"), kept pointing at the demo server of the run.
// That server takes other ports at every start, so each start rewrites the host and port of the demo profiles. The
// note "demoprofiles.dat" in the folder (7-bit length prefix, UTF-8 JSON) says which profiles those are and where
// they pointed: profiles the user added, and demo profiles the user pointed at another server, stay as they are.
namespace DemoFolderProfiles {

// Names of the demo profiles as they are created; a folder without a note (made before the note existed) is
// recognised by them.
inline constexpr QStringView RestName = u"Demo REST";
inline constexpr QStringView TcpName = u"Demo TCP";

[[nodiscard]] QString NoteFile(const QString& dataFolder);

// The note's JSON and back; nothing for a text that is not a note (the note is then treated as missing).
[[nodiscard]] QString NoteJson(const TDemoNote& note);
[[nodiscard]] std::optional<TDemoNote> ParseNote(const QString& json);

// Run at the start of a demo run, with the profiles loaded. A store without profiles file yet (firstUse) gets the
// two demo profiles; otherwise the demo profiles still pointing at the last run's server take this run's. The
// profiles are saved when they changed, and the note is written. The status carries the message to show, if any.
[[nodiscard]] StorageStatus Keep(TTarvikProfiles& store, const QString& dataFolder, const TDemoEndpoint& server,
                                 bool firstUse);

} // namespace DemoFolderProfiles
