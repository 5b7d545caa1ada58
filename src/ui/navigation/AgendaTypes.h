#pragma once

#include <QString>

// The agendas the client knows by their browse name; an agenda's type decides its tile image and, for document
// approval, the extra fields of the parameter editor.
enum TTALNAgendasType {
    tlaUnknown = 0,
    tlaSchvalovaniDokladu,
    tlaMojeNepritomnosti,
    tlaSchvalovaniNepritomnosti,
    tlaOrganizace,
    tlaAktivity,
    tlaKontakty,
    tlaFakturyVydane,
    tlaFakturyPrijate,
    tlaNabidky,
};

// The type of the agenda with this browse name (exact, case-sensitive); tlaUnknown for a name not known.
[[nodiscard]] int BrowseNameToAgendasType(const QString& ABrowseName);
// The name of the image list entry shown on the tile of an agenda of this type ("folder" for tlaUnknown).
[[nodiscard]] QString AgendaImageName(int AType);
