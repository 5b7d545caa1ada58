#pragma once

#include <QByteArray>
#include <QString>

namespace DemoFeatures {

// The PNG picture of icon `iconId` of a database: a tile in the database's colour with a shape and the number
// of the icon, so that every database and id looks different. Drawn once and then served from a cache.
// Thread-safe.
[[nodiscard]] QByteArray IconPicture(const QString& databaseName, int iconId);

} // namespace DemoFeatures
