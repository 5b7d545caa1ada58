/*
 * Holds the state of one signed-in run and owns its connection. Construction sets the connection's
 * certificate policy. ForgetServerSession drops what belongs to a server session, while the
 * sign-in profile, Profiles and BrowseLimit stay.
 */
#include "session/TSession.h"

#include "protocol/ResultTable.h"
#include "protocol/ResultTypes.h"
#include "protocol/TrustOnFirstUsePolicy.h"
#include "storage/TDictionaryTALNLang.h"
#include "storage/TrustedCertificates.h"
#include "storage/TTarvikProfiles.h"

TSession::TSession(const QString& ADataFolder) : m_connection(std::make_shared<KorvexConnection>())
{
    // A server whose certificate does not validate is trusted as first seen; a later change of that certificate
    // is refused, so nobody in between can take the password.
    m_connection->setCertificatePolicy(std::make_shared<TrustOnFirstUsePolicy>(
        std::make_shared<TrustedCertificates>(TrustedCertificates::FileIn(ADataFolder))));
}

TSession::~TSession() = default;

// Copies the protocol and the LoginHTTP, host and port fields onto the connection, and nothing
// else of the profile.
void TSession::UseLoginEndpoint()
{
    m_connection->LoginProtocol = LoginProtocol;
    m_connection->LoginHTTP = LoginHTTP;
    m_connection->LoginHost = LoginHost;
    m_connection->LoginPort = LoginPort;
}

KorvexRequests::DeviceIdentity TSession::Identity() const
{
    KorvexRequests::DeviceIdentity device;
    device.domain = LoginDomain;
    device.username = LoginName;
    device.platform = PlatformName();
    device.deviceToken = DeviceToken;
    device.deviceId = DeviceID;
    return device;
}

void TSession::ForgetServerSession()
{
    SessionHash.clear();
    BrowseResult.reset();
    LinkedBrowseResult.reset();
    MenuAction.reset();
    BackupMenuAction.reset();
    PendingTransport = {};
    PendingResponse.reset();
    BrowseID.clear();
    BrowseTitle.clear();
    BrowseFilterID.clear();
    CurrentListViewItemRecNo = 0;
    DatascopeList.reset();
    // Clears the open tree's root and folder levels as well as the list above.
    CloseDatascopeTree();
    GraphID.clear();
    FilterID.clear();
}

void TSession::CloseDatascopeTree()
{
    DatascopeRoot.reset();
    DatascopeNodes.clear();
}
