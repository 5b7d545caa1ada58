/*
 * Loads tile icons through a file cache in the data folder, fetching missing ones from the server.
 * AddIcon either fills a tile at once from the cache or lists it in PImages, PIconIDs and
 * PDatabases. LoadIcons then starts a spin for each valid listed image and fetches the listed
 * icons in order through LoadAndSaveIcon, showing each one from the cache and stopping its spin.
 * Every picture passes DecodeIcon, both when it is read from the cache and before a downloaded one
 * is written. LoadIconsBehindPanel wraps LoadIcons in the loading panel and turns a thrown failure
 * into a returned message.
 */
#include "navigation/TTarvikIcons.h"

#include "navigation/NavigationLogging.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"
#include "protocol/KorvexRequests.h"
#include "runner/RequestHost.h"
#include "storage/IconCache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

TTarvikIcons::TTarvikIcons(TIconSession ASession) : m_session(std::move(ASession)) {}

TTarvikIcons::~TTarvikIcons() = default;

int TTarvikIcons::IconIdFromText(const QString& AText)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " gives 12, while "" or "x1" fail the conversion and
    // give 0.
    const int id = AText.trimmed().toInt(&ok);
    return ok ? id : 0;
}

QImage TTarvikIcons::DecodeIcon(const QByteArray& ABytes)
{
    // Empty input, or more than MaxIconBytes, is refused before any reader is created.
    if (ABytes.isEmpty() || ABytes.size() > TIconCache::MaxIconBytes)
        return {};
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header tells the size before any pixel is decoded: a picture claiming to be huge is refused unread.
    const QSize size = reader.size();
    // An invalid size means the header gave none, so the picture is refused rather than decoded.
    if (!size.isValid() || size.width() > MaxIconSide || size.height() > MaxIconSide)
        return {};
    QImage image;
    // A decoded picture whose size differs from the size the header claimed is refused as well.
    if (!reader.read(&image) || image.size() != size)
        return {};
    return image;
}

QImage TTarvikIcons::CachedIcon(const QString& ADataFolder, const QString& ADatabaseName, const QString& AIconID)
{
    // Read gives no value when the file is absent; bytes that are present must still decode, so a
    // damaged file reads as null.
    const std::optional<QByteArray> bytes = TIconCache(ADataFolder).Read(ADatabaseName, AIconID);
    return bytes ? DecodeIcon(*bytes) : QImage();
}

bool TTarvikIcons::LoadAndSaveIcon(const TIconSession& ASession, const QString& ADatabaseName,
                                   const QString& AIconID)
{
    // A cache hit needs no connection and makes no request.
    if (!CachedIcon(ASession.dataFolder, ADatabaseName, AIconID).isNull())
        return true;
    // Without a connection, an icon that is not cached stays missing.
    if (!ASession.connection)
        return false;
    const KorvexRequest request = KorvexRequests::GetIcon(AIconID, ADatabaseName);
    // A transport failure leaves here as it came; only what the server answered is judged below.
    const JsonText answer = ASession.connection->KorvexExecute(ASession.hash, request.method, request.parameters);
    // Only a Stream answer can carry icon bytes; any other answer type counts as no icon.
    if (TTarvikResult::GetTypeJSON(answer.text()) != u"Stream"_s)
        return false;
    std::unique_ptr<TTarvikResultStream> stream;
    // Only KorvexError is caught here, so an answer that cannot be parsed counts as no icon.
    try {
        stream = TTarvikResultStream::CreateFromJSON(answer);
    } catch (const KorvexError& e) {
        qCWarning(lcNavigation) << "icon" << ADatabaseName << AIconID << "could not be decoded:" << e.message();
        return false;
    }
    if (!stream || stream->IsError)
        return false;
    // What is not a picture is not kept: the next list would only find a damaged file.
    if (DecodeIcon(stream->Result).isNull()) {
        qCWarning(lcNavigation) << "icon" << ADatabaseName << AIconID << "is not a usable picture";
        return false;
    }
    // A failed write is logged and reported as false, so callers do not go looking for the file.
    const StorageStatus written = TIconCache(ASession.dataFolder).Write(ADatabaseName, AIconID, stream->Result);
    if (!written) {
        qCWarning(lcNavigation) << written.message();
        return false;
    }
    return true;
}

void TTarvikIcons::AddIcon(const TTileImage& AImage, int AIconID, const QString& ADatabaseName)
{
    // The id is turned back into text, the form in which the cache is keyed.
    const QImage cached = CachedIcon(m_session.dataFolder, ADatabaseName, QString::number(AIconID));
    if (!cached.isNull()) {
        AImage.SetImage(cached);
        return;
    }
    // The three appends keep index j pointing at the same entry in every list.
    PImages.append(AImage);
    PIconIDs.append(AIconID);
    PDatabases.append(ADatabaseName);
}

bool TTarvikIcons::IsSpinning(int j) const
{
    // False for an index outside the spins, for an entry that has no animation, or for one that
    // has already stopped.
    return j >= 0 && std::size_t(j) < m_spins.size() && m_spins[j]
           && m_spins[j]->state() == QAbstractAnimation::Running;
}

void TTarvikIcons::stopSpinning(int j)
{
    if (std::size_t(j) < m_spins.size() && m_spins[j])
        m_spins[j]->stop();
    // A rotation of 360 is a full turn, which leaves the image upright; it is set even where no
    // spin existed.
    PImages[j].SetRotation(360);
}

void TTarvikIcons::LoadIcons()
{
    m_spins.clear();
    // One slot per listed image; invalid images keep an empty slot.
    m_spins.resize(PImages.size());
    for (int j = 0; j < PImages.size(); ++j) {
        if (!PImages[j].IsValid())
            continue;
        auto spin = std::make_unique<QVariantAnimation>();
        spin->setStartValue(0.0);
        spin->setEndValue(360.0);
        spin->setDuration(SpinMilliseconds);
        // A loop count of -1 keeps the image turning until stopSpinning ends it.
        spin->setLoopCount(-1);
        const TTileImage image = PImages[j];
        // The animation is both sender and context, so the connection ends with it; the image is
        // copied into the lambda.
        QObject::connect(spin.get(), &QVariantAnimation::valueChanged, spin.get(),
                         [image](const QVariant& angle) { image.SetRotation(angle.toReal()); });
        spin->start();
        m_spins[j] = std::move(spin);
    }
    for (int j = 0; j < PIconIDs.size(); ++j) {
        const QString id = QString::number(PIconIDs[j]);
        bool cached = false;
        try {
            cached = LoadAndSaveIcon(m_session, PDatabases[j], id);
        } catch (...) {
            // On failure, the spins from the failing entry onward are stopped (earlier ones are
            // already stopped), and then the failure is passed on.
            for (int k = j; k < PIconIDs.size(); ++k)
                stopSpinning(k);
            throw;
        }
        // The icon is read again from the cache, because LoadAndSaveIcon only reports whether the
        // file exists.
        if (cached && PImages[j].IsValid()) {
            const QImage icon = CachedIcon(m_session.dataFolder, PDatabases[j], id);
            if (!icon.isNull())
                PImages[j].SetImage(icon);
        }
        stopSpinning(j);
        // The thread stays blocked for the next fetch: let the icon just loaded and the turning ones be painted.
        // User input waits; the loading panel takes it once it is delivered.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QString TTarvikIcons::LoadIconsBehindPanel(TRequestHost& AHost)
{
    // With nothing listed, no panel is shown and the result is empty.
    if (IconCount() == 0)
        return {};
    AHost.ShowLoading(QString());
    QString failure;
    try {
        LoadIcons();
    } catch (const KorvexError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty())
        qCWarning(lcNavigation) << "icons not loaded:" << failure;
    AHost.HideLoading();
    return failure;
}
