#pragma once

#include "session/TTALNAgendasType.h"

#include <QString>

// The type of the agenda with this browse name (exact, case-sensitive); tlaUnknown for a name not known.
[[nodiscard]] int BrowseNameToAgendasType(const QString& ABrowseName);
// The name of the image list entry shown on the tile of an agenda of this type ("folder" for tlaUnknown).
[[nodiscard]] QString AgendaImageName(int AType);
