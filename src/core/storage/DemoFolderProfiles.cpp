/*
 * Keeps the demo profiles of a data folder aimed at the demo server of the current run. Keep
 * either creates both profiles or finds them through the note from the last run, matching by name,
 * protocol and host when the note can't be used. It then moves each found profile to this run's
 * ports, saves the store when anything changed, and rewrites the note. NoteJson and ParseNote must
 * agree on the note's keys.
 */
#include "storage/DemoFolderProfiles.h"

#include "storage/LengthPrefixedFile.h"
#include "storage/ProfileForm.h"
#include "storage/TTarvikProfiles.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include <limits>

using namespace Qt::StringLiterals;
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

constexpr qint64 MaxNoteBytes = 64 * 1024;
constexpr int NoteVersion = 1;

// Accepts only an unsigned JSON integer within MinPort..MaxPort. A negative, fractional or string
// port yields nothing, and ParseNote then rejects the whole note.
std::optional<quint16> portIn(const json& value)
{
    if (!value.is_number_unsigned())
        return std::nullopt;
    const auto port = value.get<std::uint64_t>();
    if (port < quint64(MinPort) || port > quint64(MaxPort))
        return std::nullopt;
    return quint16(port);
}

// The port of the demo server that a profile of this protocol signs in through; 0 for a protocol it does not serve.
quint16 portFor(TTALNLoginProtocol protocol, const TDemoEndpoint& server)
{
    switch (protocol) {
    case TTALNLoginProtocol::tlpRest:
        return server.restPort;
    case TTALNLoginProtocol::tlpDataSnap:
        return server.tcpPort;
    default:
        return 0;
    }
}

// The demo profiles of a folder whose note is missing or damaged: the two made for it, known by name, protocol
// and host (the demo server always runs on the same loopback host).
QList<qint32> recognise(const TTarvikProfiles& store, const QString& host)
{
    QList<qint32> ids;
    for (const TTarvikProfile& p : store.OrderedProfiles()) {
        const bool rest = p.Name == DemoFolderProfiles::RestName && p.Protocol == TTALNLoginProtocol::tlpRest;
        const bool tcp = p.Name == DemoFolderProfiles::TcpName && p.Protocol == TTALNLoginProtocol::tlpDataSnap;
        if ((rest || tcp) && p.Server == host)
            ids << p.ID;
    }
    return ids;
}

QList<qint32> createDemoProfiles(TTarvikProfiles& store, const TDemoEndpoint& server)
{
    const QString user = u"novak"_s, password = u"demo"_s;
    // The IDs that AddProfile returns become the note's list, REST first and then TCP.
    return {
        store.AddProfile(0, DemoFolderProfiles::RestName.toString(), 0, u"0"_s, QString(), QString(), user, password,
                         QString(), server.host, server.restPort, qint64(TTALNLoginProtocol::tlpRest), u"HTTP"_s, 0),
        store.AddProfile(0, DemoFolderProfiles::TcpName.toString(), 1, u"1"_s, ProfileColorText(0xFF0083B3),
                         QString(), user, password, QString(), server.host, server.tcpPort,
                         qint64(TTALNLoginProtocol::tlpDataSnap), u"HTTP"_s, 0),
    };
}

} // namespace

namespace DemoFolderProfiles {

QString NoteFile(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(u"demoprofiles.dat"_s);
}

QString NoteJson(const TDemoNote& note)
{
    ordered_json ids = ordered_json::array();
    for (const qint32 id : note.ids)
        ids.push_back(id);
    ordered_json root = ordered_json::object();
    root["Version"] = NoteVersion;
    root["Host"] = note.server.host.toStdString();
    root["RestPort"] = note.server.restPort;
    root["TcpPort"] = note.server.tcpPort;
    root["Profiles"] = std::move(ids);
    // The dump is compact, with no indentation. Invalid UTF-8 in the host is replaced rather than
    // thrown on.
    return QString::fromStdString(root.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

std::optional<TDemoNote> ParseNote(const QString& text)
{
    // Parses without exceptions: malformed text gives a discarded value, which fails the object
    // check below.
    const json root = json::parse(text.toStdString(), nullptr, false);
    if (!root.is_object())
        return std::nullopt;
    const auto host = root.find("Host");
    const auto rest = root.find("RestPort");
    const auto tcp = root.find("TcpPort");
    const auto profiles = root.find("Profiles");
    // All four keys must be present and well typed; one missing or bad key drops the whole note.
    if (host == root.end() || !host->is_string() || rest == root.end() || !portIn(*rest) || tcp == root.end()
        || !portIn(*tcp) || profiles == root.end() || !profiles->is_array())
        return std::nullopt;
    TDemoNote note;
    note.server = {QString::fromStdString(host->get_ref<const std::string&>()), *portIn(*rest), *portIn(*tcp)};
    for (const json& id : *profiles) {
        // Each ID must lie in 1..INT32_MAX. One bad entry discards the whole note, and Keep then
        // falls back to recognition by name.
        if (!id.is_number_integer() || id.get<std::int64_t>() < 1 || id.get<std::int64_t>() > std::numeric_limits<qint32>::max())
            return std::nullopt;
        note.ids << qint32(id.get<std::int64_t>());
    }
    return note;
}

StorageStatus Keep(TTarvikProfiles& store, const QString& dataFolder, const TDemoEndpoint& server, bool firstUse)
{
    TDemoNote note;
    note.server = server;
    bool changed = false;
    if (firstUse) {
        note.ids = createDemoProfiles(store, server);
        changed = true;
    } else {
        const LengthPrefixed::ReadResult read =
            LengthPrefixed::ReadFile(NoteFile(dataFolder), LengthPrefixed::Encoding::Utf8, MaxNoteBytes);
        // A note that can't be read or parsed counts as absent, and the profiles are then
        // recognised by name, protocol and host instead.
        const std::optional<TDemoNote> last = read.ok() ? ParseNote(read.text) : std::nullopt;
        const QList<qint32> ids = last ? last->ids : recognise(store, server.host);
        for (const qint32 id : ids) {
            const TTarvikProfile* stored = store.GetProfileByID(id);
            if (!stored)
                continue; // deleted by the user
            // A demo profile the user pointed at another server is theirs now.
            if (last && (stored->Server != last->server.host || stored->Port != portFor(stored->Protocol, last->server)))
                continue;
            const quint16 port = portFor(stored->Protocol, server);
            // A profile whose protocol the demo server does not serve stays unchanged and leaves
            // the note.
            if (port == 0)
                continue;
            // Only a profile whose host or port differs is copied, updated and handed back to the
            // store, and only then must the store be saved.
            if (stored->Server != server.host || stored->Port != port) {
                TTarvikProfile moved = *stored;
                moved.Server = server.host;
                moved.Port = port;
                store.AddProfile(moved);
                changed = true;
            }
            note.ids << id;
        }
    }
    // A failed save returns before the note is written, so the old note still describes the
    // profiles as they are on disk.
    if (changed) {
        const StorageStatus saved = store.SaveProfiles();
        if (!saved)
            return saved;
    }
    // The note is rewritten on every run, even when nothing changed, because its endpoint must be
    // this run's.
    return LengthPrefixed::WriteFile(NoteFile(dataFolder), NoteJson(note), LengthPrefixed::Encoding::Utf8);
}

} // namespace DemoFolderProfiles
