#pragma once

// The agendas the client knows by their browse name. The session keeps the type of the agenda on screen
// (CurrentAgendaType): it decides an agenda tile's image and, for document approval, how the parameter editor
// ties its choice lists together.
enum TTALNAgendasType
{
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
