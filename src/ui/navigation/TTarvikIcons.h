#pragma once

#include "tiles/TTileModel.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KorvexConnection;
class QVariantAnimation;
class TRequestHost;

// What icons are asked for with and where their files are kept: the connection, the session hash and the data
// folder. Passed in, so that the cache reaches for no global state.
struct TIconSession
{
    KorvexConnection* connection = nullptr;
    QString hash;
    QString dataFolder;
};

// The icon loader of one tile list being filled: tiles whose icon is cached get it at once; the others are listed
// and fetched together by LoadIcons, their images turning until their icon is in. Each icon is asked of the server
// ("GetIcon") once and kept as a file in the data folder; a cached file that is not a picture counts as missing.
class TTarvikIcons final
{
public:
    static constexpr int SpinMilliseconds = 5000;
    // Icons are small; a picture larger than this is not taken as one.
    static constexpr int MaxIconSide = 1024;

    explicit TTarvikIcons(TIconSession ASession);
    ~TTarvikIcons();
    TTarvikIcons(const TTarvikIcons&) = delete;
    TTarvikIcons& operator=(const TTarvikIcons&) = delete;

    // The id of an "IkonId", "IDIkony" or "ButtonIDIcon" cell: 0 (no icon) for an empty, zero or non-numeric text.
    [[nodiscard]] static int IconIdFromText(const QString& AText);

    // Shows the cached icon in AImage at once, or lists the icon for LoadIcons when it is not cached yet.
    void AddIcon(const TTileImage& AImage, int AIconID, const QString& ADatabaseName);
    [[nodiscard]] int IconCount() const { return int(PIconIDs.size()); }

    // Fetches every listed icon in list order and shows each in its tile as it arrives; the images spin meanwhile
    // and each comes to rest upright when its turn is over. Blocks the calling (UI) thread. An icon the server
    // does not give leaves its tile's image. A transport failure stops the loading, leaves the images not yet
    // loaded as they were, brings every image upright and is thrown on as a KorvexError.
    void LoadIcons();
    // The callers' sequence: the loading panel with no text, LoadIcons, the panel down. A transport failure is
    // not shown; its message is returned (empty when every fetch went through) and the panel comes down anyway.
    QString LoadIconsBehindPanel(TRequestHost& AHost);

    // Makes sure the icon's file is in the cache, asking the server when it is not: true when the file is there
    // afterwards. Any thread; touches only the files and the connection. Fails with a KorvexError when the
    // server cannot be reached.
    [[nodiscard]] static bool LoadAndSaveIcon(const TIconSession& ASession, const QString& ADatabaseName,
                                              const QString& AIconID);
    // The cached picture of an icon; null when its file is missing or is not a usable picture.
    [[nodiscard]] static QImage CachedIcon(const QString& ADataFolder, const QString& ADatabaseName,
                                           const QString& AIconID);
    // The picture in these bytes; null when they are not one (or one too large for an icon).
    [[nodiscard]] static QImage DecodeIcon(const QByteArray& ABytes);

    // The listed icons, one entry per icon still to be fetched; the three lists grow together.
    QList<TTileImage> PImages;
    QList<int> PIconIDs;
    QStringList PDatabases;

    // Whether the image of list entry j is still turning.
    [[nodiscard]] bool IsSpinning(int j) const;

private:
    void stopSpinning(int j);

    TIconSession m_session;
    std::vector<std::unique_ptr<QVariantAnimation>> m_spins; // parallel to the lists once LoadIcons runs
};
