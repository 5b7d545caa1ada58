#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// Writes the bytes of a stream answer to a file, replacing it atomically: the file is either the old one or
// holds every byte. Returns the reason on failure.
[[nodiscard]] std::optional<QString> SaveStream(const QString& path, const QByteArray& bytes);
