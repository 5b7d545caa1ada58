#pragma once

#include <QString>
#include <QStringView>

// Messages about profiles.dat and the remembered server certificates that the dictionary's built-in table does
// not hold. Like the other data-folder messages they carry their own three languages.
namespace ProfileTexts {

// The profile screen's port is no number from 1 to 65535.
inline constexpr QStringView PortOutOfRangeKey = u"xLensPortMimoRozsah";

// The text of one of these keys in the column of the language letter ("S", "E", any other Czech); empty for a
// key that is not one of them.
[[nodiscard]] QString ForLanguage(const QString& key, const QString& letter);

// fileMessage is the full message about the damaged file; kept is where its content now is.
[[nodiscard]] QString KeptAside(const QString& fileMessage, const QString& kept);
[[nodiscard]] QString NotReplaced(const QString& fileMessage);
[[nodiscard]] QString PartlyRead(const QString& file, const QString& reason, const QString& kept);
[[nodiscard]] QString PartlyReadNotKept(const QString& file, const QString& reason);
[[nodiscard]] QString SaveBlocked(const QString& file);

[[nodiscard]] QString ReasonNoProfileList();
[[nodiscard]] QString ReasonEntryNotProfile(int index);
[[nodiscard]] QString ReasonDuplicateId(qint64 id);
[[nodiscard]] QString ReasonWrongType(const QString& member, int index);
[[nodiscard]] QString ReasonCredentials(int index);
[[nodiscard]] QString ReasonNewerVersion(qint64 version);

// server is "host:port" as the user knows it; fingerprints are colon-separated SHA-256 hex.
[[nodiscard]] QString CertificateChanged(const QString& server, const QString& remembered, const QString& presented);
[[nodiscard]] QString CertificateMissing(const QString& server);
[[nodiscard]] QString CertificateStoreRestarted(const QString& fileMessage, const QString& kept, const QString& server);

} // namespace ProfileTexts
