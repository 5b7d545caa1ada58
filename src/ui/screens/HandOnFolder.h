#pragma once

#include <QString>

// The program's own folder for files it writes only to hand them to another application (a document shared from a
// record, a picture attached to a mail): "HandOn" under the data folder. Such files keep fixed names, so they go
// here rather than among the user's documents, where they would replace files of the user's; the folder is removed
// when the program ends and at the next start after a run that did not end cleanly.
namespace HandOnFolder {

// The folder's path under ADataFolder; created when missing. Empty when it cannot be created.
[[nodiscard]] QString Ensure(const QString& ADataFolder);
// The folder's path, whether or not it exists.
[[nodiscard]] QString PathIn(const QString& ADataFolder);
// Removes the folder with everything in it.
void Remove(const QString& ADataFolder);

} // namespace HandOnFolder
