#pragma once

#include "protocol/KorvexConnection.h"

#include <QString>
#include <QtGlobal>

// One connection profile: everything needed to sign in to one application server. Plain data; user name and
// password are clear text in memory and scrambled only in profiles.dat.
struct TTarvikProfile
{
    // The tile colour of a profile whose Color is empty: opaque dark orange.
    static constexpr quint32 DefaultTileColor = 0xFFFF8C00;
    static constexpr qint32 DefaultPort = 211;

    qint32 ID = 0;     // unique key, never 0 once stored; the tile's tag
    QString Name;      // tile title and header text after sign-in
    qint32 Position = 0; // 0-based place of the tile in the list
    QString Icon = QStringLiteral("0"); // "0" profile, "1" database, "2" agenda, "3" datascope
    QString Color;     // "#AARRGGBB"; empty for the default tile colour
    QString Domain;    // empty when the server does not use domain sign-in
    QString UserName;
    QString Password;
    QString Database;  // fixed database; empty lets the user choose after sign-in
    QString Server;    // host name or IP address
    qint32 Port = DefaultPort;
    TTALNLoginProtocol Protocol = TTALNLoginProtocol::tlpDataSnap;
    QString HTTP = QStringLiteral("HTTP"); // scheme used with REST: "HTTP" or "HTTPS"
    qint32 Landing = 0; // first screen after the database opens: 0 agendas, 1 datascopes

    friend bool operator==(const TTarvikProfile&, const TTarvikProfile&) = default;
};

// A stored protocol number as the enumeration: anything but 1 and 2 is tlpUnknown.
[[nodiscard]] constexpr TTALNLoginProtocol ProtocolFromNumber(qint64 number)
{
    switch (number) {
    case 1: return TTALNLoginProtocol::tlpDataSnap;
    case 2: return TTALNLoginProtocol::tlpRest;
    default: return TTALNLoginProtocol::tlpUnknown;
    }
}
