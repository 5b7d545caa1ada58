/*
 * Keeps the connection profiles in a map keyed by ID and derives the tile order from their
 * Position fields. LoadProfiles fills the map from ProfilesFile. If the file is damaged, it copies
 * the file aside first, and if no copy can be made it blocks later saves. The edit commands change
 * the map, renumber positions through OrderedIDs and StorePositions, and write everything back
 * through SaveProfiles. Stored positions are only hints: each save first rewrites them as 0 … n−1
 * in the computed order. The load and delete paths add the demo profile before saving when the
 * list would be empty.
 */
#include "storage/TTarvikProfiles.h"

#include "storage/BuiltInTexts.h"
#include "storage/KeepAside.h"
#include "storage/ProfilesFile.h"
#include "storage/ProfileTexts.h"
#include "storage/TDictionaryTALNLang.h"

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Tries the dictionary first and falls back to the built-in Czech table when there is no
// dictionary or it returns an empty text; a key found in neither gives an empty string.
QString textOf(const TDictionaryTALNLang* dictionary, QStringView key)
{
    if (dictionary) {
        const QString text = dictionary->GetMessage(key.toString());
        if (!text.isEmpty())
            return text;
    }
    for (const BuiltInTexts::Row& row : BuiltInTexts::Czech()) {
        if (row.key == key)
            return row.text.toString();
    }
    return {};
}

} // namespace

TTarvikProfiles::TTarvikProfiles(QString fileName, const TDictionaryTALNLang* dictionary)
    : m_fileName(std::move(fileName)), m_dictionary(dictionary)
{
}

TTarvikProfile TTarvikProfiles::DemoProfile(const TDictionaryTALNLang* dictionary)
{
    TTarvikProfile demo;
    // ID 0 makes AddProfile give the demo a fresh ID and the last position; Color, Domain and
    // Database keep their empty defaults.
    demo.ID = 0;
    demo.Name = textOf(dictionary, u"xLensTkBCloud");
    demo.Position = 0;
    demo.Icon = u"0"_s;
    demo.UserName = textOf(dictionary, u"xLensVandri");
    demo.Password = textOf(dictionary, u"xLensVandri1234");
    demo.Server = textOf(dictionary, u"xLensDemoServer");
    demo.Port = TTarvikProfile::DefaultPort;
    demo.Protocol = TTALNLoginProtocol::tlpDataSnap;
    demo.HTTP = u"HTTP"_s;
    demo.Landing = 0;
    return demo;
}

StorageStatus TTarvikProfiles::LoadProfiles()
{
    const ProfilesFile::ReadOutcome read = ProfilesFile::Read(m_fileName);
    QString message;
    // This is reset on every load, so once the file can be read again, saves go through again.
    m_fileProtected = false;
    // A file that reads but reports a problem is treated like an unreadable one: it is copied
    // aside before the profiles it still yields are used.
    if (read.failed() || (read.ok() && !read.content.problem.isEmpty())) {
        const std::optional<QString> kept = KeepFileAside(m_fileName);
        m_fileProtected = !kept;
        if (read.failed())
            message = kept ? ProfileTexts::KeptAside(read.error, *kept) : ProfileTexts::NotReplaced(read.error);
        else
            message = kept ? ProfileTexts::PartlyRead(m_fileName, read.content.problem, *kept)
                           : ProfileTexts::PartlyReadNotKept(m_fileName, read.content.problem);
    }
    // A missing file leaves the profiles already in memory in place; any other outcome, failure
    // included, replaces them with what was read.
    if (!read.missing())
        m_profiles.clear();

    // Profiles without an ID come after the others, so that "goes last" holds whatever positions the rest has.
    QList<TTarvikProfile> withoutId;
    for (const TTarvikProfile& profile : read.content.profiles) {
        if (profile.ID == 0) {
            withoutId.append(profile);
            continue;
        }
        // The same ID twice: the later entry replaces the earlier, which the copy kept aside still holds.
        if (m_profiles.count(profile.ID) != 0 && message.isEmpty()) {
            if (const std::optional<QString> kept = KeepFileAside(m_fileName))
                message = ProfileTexts::PartlyRead(m_fileName, ProfileTexts::ReasonDuplicateId(profile.ID), *kept);
            else {
                m_fileProtected = true;
                message = ProfileTexts::PartlyReadNotKept(m_fileName, ProfileTexts::ReasonDuplicateId(profile.ID));
            }
        }
        AddProfile(profile);
    }
    for (const TTarvikProfile& profile : withoutId)
        AddProfile(profile);
    // Renumbers positions to 0 … n−1, so the map agrees with the tile order even when the stored
    // positions had gaps or repeats.
    StorePositions(OrderedIDs());
    if (m_profiles.empty()) {
        addDemoProfileIfEmpty();
        // The file is rewritten so that it holds the demo profile; a save error is only shown when
        // reading produced no message of its own.
        const StorageStatus saved = SaveProfiles();
        if (message.isEmpty() && !saved)
            message = saved.message();
    }
    return message.isEmpty() ? StorageStatus::Success() : StorageStatus::Failure(message);
}

StorageStatus TTarvikProfiles::SaveProfiles()
{
    // Positions are normalised before the protection check, so the in-memory order stays
    // consistent even when the write is refused.
    StorePositions(OrderedIDs());
    if (m_fileProtected)
        return StorageStatus::Failure(ProfileTexts::SaveBlocked(m_fileName));
    return ProfilesFile::Write(m_fileName, OrderedProfiles());
}

qint32 TTarvikProfiles::AddProfile(TTarvikProfile profile)
{
    // Only a new profile (ID 0) gets a position here; a profile with an ID keeps the Position it
    // brings and replaces any existing entry with that ID whole.
    if (profile.ID == 0) {
        profile.ID = NextProfileID();
        profile.Position = Count();
    }
    const qint32 id = profile.ID;
    m_profiles.insert_or_assign(id, std::move(profile));
    return id;
}

qint32 TTarvikProfiles::AddProfile(qint32 ID, const QString& Name, qint32 Position, const QString& Icon,
                                   const QString& Color, const QString& Domain, const QString& UserName,
                                   const QString& Password, const QString& Database, const QString& Server,
                                   qint32 Port, qint64 Protocol, const QString& HTTP, qint32 Landing)
{
    return AddProfile(TTarvikProfile{ID, Name, Position, Icon, Color, Domain, UserName, Password, Database, Server,
                                     Port, ProtocolFromNumber(Protocol), HTTP, Landing});
}

const TTarvikProfile* TTarvikProfiles::GetProfileByID(qint32 ID) const
{
    const auto found = m_profiles.find(ID);
    return found == m_profiles.end() ? nullptr : &found->second;
}

qint32 TTarvikProfiles::NextProfileID() const
{
    // Example: IDs {5, 9} give 10; an empty map, or one with only IDs ≤ 1, gives 2, because 1 is
    // the floor.
    const qint32 largest = m_profiles.empty() ? 1 : qMax<qint32>(1, m_profiles.rbegin()->first);
    if (largest < std::numeric_limits<qint32>::max())
        return largest + 1;
    // Every ID up to the largest may not be taken: hand out the first free one rather than replace a profile.
    qint32 candidate = 1;
    // The map iterates in ascending ID order, so IDs below the candidate (zero or negative) are
    // skipped and the first gap ends the walk: IDs {1, 2, 4, max} give 3.
    for (const auto& [id, profile] : m_profiles) {
        if (id < candidate)
            continue;
        if (id > candidate)
            break;
        ++candidate;
    }
    return candidate;
}

QList<qint32> TTarvikProfiles::OrderedIDs() const
{
    // As the tiles are ordered: created in ID order, then each profile found at a position 0 … n−1 is moved to
    // that index, in ascending index order; a later profile with the same position takes the slot.
    QList<qint32> tiles;
    tiles.reserve(Count());
    for (const auto& [id, profile] : m_profiles)
        tiles.append(id);
    const qsizetype count = tiles.size();
    // Example: IDs 3 (Position 1), 5 (Position 0) and 7 (Position 9) start as [3, 5, 7]; placed is
    // [5, 3, none], so 5 moves to index 0 and 3 stays at index 1, giving [5, 3, 7], with the
    // out-of-range 7 left behind them.
    QList<std::optional<qint32>> placed(count);
    for (const auto& [id, profile] : m_profiles) {
        if (profile.Position >= 0 && profile.Position < count)
            placed[profile.Position] = id;
    }
    for (qsizetype index = 0; index < count; ++index) {
        if (!placed[index])
            continue;
        // Moving an entry to this index only shifts entries at this index and later, so slots
        // already filled at lower indices stay put.
        tiles.move(tiles.indexOf(*placed[index]), index);
    }
    return tiles;
}

QList<TTarvikProfile> TTarvikProfiles::OrderedProfiles() const
{
    QList<TTarvikProfile> profiles;
    const QList<qint32> ids = OrderedIDs();
    profiles.reserve(ids.size());
    // Every ID comes from the map itself, so at() cannot miss here.
    for (const qint32 id : ids)
        profiles.append(m_profiles.at(id));
    return profiles;
}

void TTarvikProfiles::StorePositions(const QList<qint32>& idsInTileOrder)
{
    // IDs not in the map are skipped; profiles left out of the list keep their old Position.
    for (qsizetype index = 0; index < idsInTileOrder.size(); ++index) {
        const auto found = m_profiles.find(idsInTileOrder[index]);
        if (found != m_profiles.end())
            found->second.Position = qint32(index);
    }
}

StorageStatus TTarvikProfiles::DeleteProfile(qint32 ID)
{
    if (m_profiles.count(ID) == 0)
        return StorageStatus::Success();
    // The order is taken before erasing so that the remaining profiles close the gap: positions 0,
    // 1, 2 with the middle one deleted become 0, 1.
    QList<qint32> order = OrderedIDs();
    order.removeOne(ID);
    m_profiles.erase(ID);
    StorePositions(order);
    addDemoProfileIfEmpty();
    return SaveProfiles();
}

StorageStatus TTarvikProfiles::MoveProfileUp(qint32 ID)
{
    return move(ID, -1);
}

StorageStatus TTarvikProfiles::MoveProfileDown(qint32 ID)
{
    return move(ID, +1);
}

StorageStatus TTarvikProfiles::move(qint32 ID, int step)
{
    QList<qint32> order = OrderedIDs();
    const qsizetype from = order.indexOf(ID);
    if (from < 0)
        return StorageStatus::Success();
    const qsizetype to = from + step;
    // A step past either end leaves the order unchanged, but the positions are still stored and
    // the file is still written.
    if (to >= 0 && to < order.size())
        order.move(from, to);
    StorePositions(order);
    return SaveProfiles();
}

StorageStatus TTarvikProfiles::StoreProfile(const TTarvikProfile& profile)
{
    // Replaces any profile with the same ID; a profile with ID 0 is added as new and goes last.
    AddProfile(profile);
    return SaveProfiles();
}

void TTarvikProfiles::addDemoProfileIfEmpty()
{
    if (m_profiles.empty())
        AddProfile(DemoProfile(m_dictionary));
}
