#pragma once

#include "storage/StorageStatus.h"
#include "storage/TTarvikProfile.h"

#include <QList>
#include <QString>

#include <map>

class TDictionaryTALNLang;

// The connection profiles and profiles.dat behind them, without any widget: the list screen shows
// OrderedProfiles() as tiles and calls the operations below. The tile order is the profiles' Position; every
// write stores positions 0 … n−1 in that order. When no profile is left the built-in demo profile comes back.
class TTarvikProfiles final
{
public:
    // dictionary gives the demo profile's texts (its built-in Czech texts when null or not yet loaded); it must
    // outlive this object.
    explicit TTarvikProfiles(QString fileName, const TDictionaryTALNLang* dictionary = nullptr);

    [[nodiscard]] const QString& FileName() const { return m_fileName; }

    // Rereads the file. A missing file gives no message. A file that cannot be read whole is copied aside
    // (profiles.dat.damaged) before anything replaces it, and the message says where; if no copy can be made,
    // the file is left alone and every later SaveProfiles fails with a message. With no profile afterwards, the
    // demo profile is added and saved. The status carries the message to show, if any.
    [[nodiscard]] StorageStatus LoadProfiles();
    // Stores the positions of the current order and writes the whole list as version 5, owner-only, atomically.
    [[nodiscard]] StorageStatus SaveProfiles();

    // Puts a profile into the list, replacing one with the same ID. ID 0 gets NextProfileID() and goes last,
    // whatever Position says. Returns the ID it is stored under.
    qint32 AddProfile(TTarvikProfile profile);
    qint32 AddProfile(qint32 ID, const QString& Name, qint32 Position, const QString& Icon, const QString& Color,
                      const QString& Domain, const QString& UserName, const QString& Password,
                      const QString& Database, const QString& Server, qint32 Port, qint64 Protocol,
                      const QString& HTTP, qint32 Landing);
    [[nodiscard]] const TTarvikProfile* GetProfileByID(qint32 ID) const;
    // One more than the larger of 1 and the largest ID (so 2 in an empty list). Past the largest 32-bit value
    // it takes the smallest positive ID not in use.
    [[nodiscard]] qint32 NextProfileID() const;
    [[nodiscard]] int Count() const { return int(m_profiles.size()); }

    // The tile order: the profiles placed by Position; positions outside 0 … n−1 or repeated keep the rest in ID
    // order around them.
    [[nodiscard]] QList<qint32> OrderedIDs() const;
    [[nodiscard]] QList<TTarvikProfile> OrderedProfiles() const;
    // Each listed profile takes its index as Position (the tiles' order after the user moved them).
    void StorePositions(const QList<qint32>& idsInTileOrder);

    // The edit-mode commands. Each writes the file (Up on the first and Down on the last change nothing else);
    // an unknown ID changes nothing and writes nothing. Deleting the last profile brings the demo profile back.
    [[nodiscard]] StorageStatus DeleteProfile(qint32 ID);
    [[nodiscard]] StorageStatus MoveProfileUp(qint32 ID);
    [[nodiscard]] StorageStatus MoveProfileDown(qint32 ID);
    // The OK of the profile screen after validation: AddProfile and SaveProfiles.
    [[nodiscard]] StorageStatus StoreProfile(const TTarvikProfile& profile);

    // The built-in demo profile (ID 0, so it gets the next free ID when added).
    [[nodiscard]] static TTarvikProfile DemoProfile(const TDictionaryTALNLang* dictionary);

private:
    [[nodiscard]] StorageStatus move(qint32 ID, int step);
    void addDemoProfileIfEmpty();

    QString m_fileName;
    const TDictionaryTALNLang* m_dictionary;
    std::map<qint32, TTarvikProfile> m_profiles; // by ID; the tile order comes from the positions
    // The file could not be read and no copy of it could be kept: it must not be replaced.
    bool m_fileProtected = false;
};
