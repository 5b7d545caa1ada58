/*
 * Takes a push registration report, stores the device token and identity in the session, and
 * refreshes the about screen's device line from them.
 */
#include "device/TDeviceRegistration.h"

#include "reports/TAboutScreen.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

using namespace Qt::StringLiterals;

namespace {
// A linear scan is used because QHash lookup is case-sensitive; if two keys differ only by case,
// whichever the hash iterates first wins.
QString valueOf(const QHash<QString, QString>& AValues, const QString& AKey)
{
    for (auto it = AValues.cbegin(); it != AValues.cend(); ++it) {
        if (it.key().compare(AKey, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}
} // namespace

QString TDeviceRegistration::DeviceLine(const QString& ADeviceID)
{
    // A shorter identity is shown whole, still followed by the dots; e.g. "abc" gives "Device ID:
    // abc...".
    return u"Device ID: %1..."_s.arg(ADeviceID.left(15));
}

void TDeviceRegistration::OnChange(TScreenContext& AContext, unsigned AChanges, const QHash<QString, QString>& AValues)
{
    if (!(AChanges & pcDeviceToken))
        return;
    TSession& session = AContext.Session();
    session.DeviceToken = valueOf(AValues, u"devicetoken"_s);
    session.DeviceID = valueOf(AValues, u"deviceid"_s);
    // Only runs when an about screen is registered; otherwise only the session changes.
    if (auto* about = AContext.Navigator().Find<TAboutScreen>())
        about->SetDeviceLine(DeviceLine(session.DeviceID));
}
