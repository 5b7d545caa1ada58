#pragma once

#include <QHash>
#include <QString>

class TScreenContext;

// The push registration values: the device token and identity a push service reports, kept in the session, sent
// with the database requests and shown on the about screen. No push service is attached to this client, so unless
// one reports, both values stay empty and go to the server as "".
class TDeviceRegistration final
{
public:
    TDeviceRegistration() = delete;

    // What a registration report says changed.
    enum TPushChange : unsigned { pcStatus = 1, pcDeviceToken = 2, pcStartupNotifications = 4 };

    // The registration report (OnChange): only a report whose changes include the device token has an effect. The
    // values are read from the service's pairs under "devicetoken" and "deviceid", the keys compared without regard
    // to case (a missing key gives the empty value); the about screen's lblDeviceToken then shows the identity's
    // first 15 characters followed by "...".
    static void OnChange(TScreenContext& AContext, unsigned AChanges, const QHash<QString, QString>& AValues);
    // The line of lblDeviceToken for a device identity.
    [[nodiscard]] static QString DeviceLine(const QString& ADeviceID);
};
