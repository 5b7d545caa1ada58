/*
 * Remembers server certificate fingerprints, keyed by lower-cased host and port, in a JSON
 * document that LengthPrefixed stores as UTF-8. Each public operation takes the shared lock, loads
 * the whole file into a sorted map and works on that map. When the map changes, it writes the
 * whole map back; nothing is cached between calls. A file that does not parse, or has even one
 * malformed entry, counts as failed as a whole. In that case TrustOnFirstUse and Forget keep a
 * copy and restart from an empty file, while Remembered only reports the error.
 */
#include "storage/TrustedCertificates.h"

#include "storage/KeepAside.h"
#include "storage/LengthPrefixedFile.h"
#include "storage/ProfileTexts.h"
#include "storage/StorageTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// One entry is under a hundred bytes; a file near this size is damaged and is not read.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

// A function-local static, so there is one mutex for the whole process, created on first use and
// shared by all objects whatever file they use.
QMutex& fileLock()
{
    static QMutex lock;
    return lock;
}

using Key = std::pair<QString, quint16>;
using Entries = std::map<Key, QString>;

// Host names match without regard to case: "Server" and "server" on port 443 share one entry.
Key keyOf(const QString& host, quint16 port)
{
    return {host.toLower(), port};
}

struct Loaded
{
    Entries entries;
    // Starts as Missing: a file that does not exist reads as an empty list, not as an error.
    LengthPrefixed::ReadResult::Status status = LengthPrefixed::ReadResult::Status::Missing;
    QString error;
};

// The port is stored as a decimal string; "443" gives 443, while a JSON number, "0" or "70000"
// gives nothing and marks the file as damaged.
std::optional<quint16> portIn(const json& value)
{
    if (!value.is_string())
        return std::nullopt;
    bool converted = false;
    const uint port = QString::fromStdString(value.get_ref<const std::string&>()).toUInt(&converted, 10);
    if (!converted || port == 0 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

Loaded load(const QString& path)
{
    Loaded loaded;
    const LengthPrefixed::ReadResult read = LengthPrefixed::ReadFile(path, LengthPrefixed::Encoding::Utf8, MaxFileBytes);
    loaded.status = read.status;
    loaded.error = read.error;
    if (!read.ok())
        return loaded;
    // Written by this class only: a file of any other shape is damaged as a whole.
    const json root = json::parse(read.text.toStdString(), nullptr, false);
    const auto list = root.is_object() ? root.find("Certificates") : root.end();
    bool valid = root.is_object() && list != root.end() && list->is_array();
    if (valid) {
        // One bad entry invalidates the whole file; two entries that differ only in the case of
        // the host collapse into one, and the later one wins.
        for (const json& entry : *list) {
            const auto host = entry.is_object() ? entry.find("Host") : entry.end();
            const auto port = entry.is_object() ? entry.find("Port") : entry.end();
            const auto sha = entry.is_object() ? entry.find("SHA256") : entry.end();
            if (host == entry.end() || port == entry.end() || sha == entry.end() || !host->is_string()
                || !sha->is_string() || !portIn(*port)) {
                valid = false;
                break;
            }
            loaded.entries[keyOf(QString::fromStdString(host->get_ref<const std::string&>()), *portIn(*port))] =
                QString::fromStdString(sha->get_ref<const std::string&>());
        }
    }
    // Entries read before the bad one are dropped as well, so callers never act on half a file.
    if (!valid) {
        loaded.entries.clear();
        loaded.status = LengthPrefixed::ReadResult::Status::Failed;
        loaded.error = StorageTexts::FileDamaged(path, StorageTexts::ReasonNotJsonObject());
    }
    return loaded;
}

StorageStatus save(const QString& path, const Entries& entries)
{
    // ordered_json keeps Version before Certificates, and Host, Port, SHA256 in that order;
    // entries come out sorted by host, then port, as the map holds them.
    ordered_json list = ordered_json::array();
    for (const auto& [key, fingerprint] : entries) {
        ordered_json entry = ordered_json::object();
        entry["Host"] = key.first.toStdString();
        entry["Port"] = std::to_string(key.second);
        entry["SHA256"] = fingerprint.toStdString();
        list.push_back(std::move(entry));
    }
    ordered_json root = ordered_json::object();
    root["Version"] = std::to_string(TrustedCertificates::FileVersion);
    root["Certificates"] = std::move(list);
    // error_handler_t::replace turns bytes that are not valid UTF-8 into replacement characters
    // instead of throwing.
    const QString text = QString::fromStdString(root.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
    return LengthPrefixed::WriteFile(path, text, LengthPrefixed::Encoding::Utf8, LengthPrefixed::Access::OwnerOnly);
}

} // namespace

QString TrustedCertificates::FileIn(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(u"certificates.dat"_s);
}

QString TrustedCertificates::Fingerprint(const QSslCertificate& certificate)
{
    // toHex(':') gives pairs such as "ab:0f", so the 32-byte digest becomes 64 hex digits joined
    // by 31 colons.
    return QString::fromLatin1(
        QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toHex(':').toUpper());
}

QString TrustedCertificates::ServerName(const QString& host, quint16 port)
{
    // QHostAddress reports IPv6 only for a literal address, so host names get no brackets; "::1"
    // with port 443 gives "[::1]:443".
    const bool ipv6 = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    return (ipv6 ? u'[' + host + u']' : host) + u':' + QString::number(port);
}

TrustedCertificates::TrustedCertificates(QString filePath) : m_filePath(std::move(filePath)) {}

TrustedCertificates::Verdict TrustedCertificates::TrustOnFirstUse(const QString& host, quint16 port,
                                                                  const QString& fingerprint)
{
    // The whole read-compare-write runs under the lock, so two threads meeting a new server at
    // once cannot both save.
    const QMutexLocker locker(&fileLock());
    Verdict verdict;
    Loaded loaded = load(m_filePath);
    if (loaded.status == LengthPrefixed::ReadResult::Status::Failed) {
        // Trusting this certificate silently would undo every remembered one; refuse this once, keep the
        // damaged file for the user and start afresh, so the next contact remembers again.
        const std::optional<QString> kept = KeepFileAside(m_filePath);
        // Without a copy, the damaged file is left untouched and the verdict stays Failed with the
        // read error.
        if (!kept) {
            verdict.message = loaded.error;
            return verdict;
        }
        // Both branches still return Failed: even after a successful restart, this certificate is
        // refused once, and only the next call remembers it.
        const StorageStatus cleared = save(m_filePath, {});
        verdict.message = cleared ? ProfileTexts::CertificateStoreRestarted(loaded.error, *kept, ServerName(host, port))
                                  : cleared.message();
        return verdict;
    }
    const Key key = keyOf(host, port);
    const auto found = loaded.entries.find(key);
    if (found != loaded.entries.end()) {
        // The comparison ignores case, so a fingerprint in lower-case hex still matches the
        // upper-case form that Fingerprint produces.
        if (found->second.compare(fingerprint, Qt::CaseInsensitive) == 0) {
            verdict.kind = Verdict::Kind::Matches;
        } else {
            verdict.kind = Verdict::Kind::Changed;
            verdict.remembered = found->second;
        }
        return verdict;
    }
    // A missing file reaches this point with an empty map, so the first contact also creates the
    // file.
    loaded.entries[key] = fingerprint;
    const StorageStatus saved = save(m_filePath, loaded.entries);
    // If the write fails, the certificate is not trusted even though nothing contradicted it: the
    // kind stays Failed.
    if (!saved) {
        verdict.message = saved.message();
        return verdict;
    }
    verdict.kind = Verdict::Kind::Remembered;
    return verdict;
}

TrustedCertificates::Lookup TrustedCertificates::Remembered(const QString& host, quint16 port) const
{
    const QMutexLocker locker(&fileLock());
    // A damaged file is only reported here: load clears its entries, so the fingerprint is empty,
    // error holds the reason, and no copy is made.
    const Loaded loaded = load(m_filePath);
    Lookup lookup;
    lookup.error = loaded.error;
    const auto found = loaded.entries.find(keyOf(host, port));
    if (found != loaded.entries.end())
        lookup.fingerprint = found->second;
    return lookup;
}

StorageStatus TrustedCertificates::Forget(const QString& host, quint16 port)
{
    const QMutexLocker locker(&fileLock());
    Loaded loaded = load(m_filePath);
    if (loaded.status == LengthPrefixed::ReadResult::Status::Failed) {
        // Forgetting is asked for; the other remembered certificates are kept in the copy.
        const std::optional<QString> kept = KeepFileAside(m_filePath);
        if (!kept)
            return StorageStatus::Failure(loaded.error);
        const StorageStatus cleared = save(m_filePath, {});
        // Even a successful restart returns a failure, so the caller learns that the other
        // remembered certificates were moved aside.
        return cleared ? StorageStatus::Failure(ProfileTexts::KeptAside(loaded.error, *kept)) : cleared;
    }
    // With nothing to forget, this succeeds without writing the file.
    if (loaded.entries.erase(keyOf(host, port)) == 0)
        return StorageStatus::Success();
    return save(m_filePath, loaded.entries);
}
