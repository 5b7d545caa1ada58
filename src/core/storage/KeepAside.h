#pragma once

#include <QString>

#include <optional>

// Copies a file that could not be read whole to "<name>.damaged" (or ".damaged.2", ".damaged.3" … when earlier
// copies exist), so that rewriting the file never loses what the user had in it. The copy is readable by its
// owner only, since the files kept so hold credentials. Returns the copy's path, or nothing when no copy could
// be made.
[[nodiscard]] std::optional<QString> KeepFileAside(const QString& path);
