#pragma once

#include <QByteArray>
#include <QString>

namespace DemoFeatures {

// The PNG picture of icon `iconId` of a database: a tile in the database's colour with a shape and the number
// of the icon, so that every database and id looks different; the icons of datascopes and their nodes (ids 20
// and above) are white pictograms on a transparent ground instead, which the client tints. Drawn once and then
// served from a cache. Thread-safe.
[[nodiscard]] QByteArray IconPicture(const QString& databaseName, int iconId);

} // namespace DemoFeatures
