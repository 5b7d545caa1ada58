#pragma once

#include <QByteArray>
#include <QString>

namespace DemoFeatures {

// The server's "about" picture: the product, the demo's version and who is signed in to which database.
// Drawn once per user and database, then served from a cache. Thread-safe.
[[nodiscard]] QByteArray AboutPicture(const QString& user, const QString& databaseName);

} // namespace DemoFeatures
