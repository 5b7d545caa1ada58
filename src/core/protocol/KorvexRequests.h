#pragma once

#include "protocol/KorvexCall.h"

#include <QString>
#include <QStringList>

#include <vector>

// One server request: its method name and its parameter object, "Version" first and the keys in the order the
// server reads them. Every sender builds its request here, so no sender spells keys by hand.
struct KorvexRequest
{
    QString method;
    ordered_json parameters;
};

namespace KorvexRequests {

inline const QString PluginSysName = QStringLiteral("KorvexTarvikLens");

// Who signs in from where, sent with the database requests.
struct DeviceIdentity
{
    QString domain;
    QString username;
    QString platform;
    QString deviceToken;
    QString deviceId;
};

[[nodiscard]] KorvexRequest Login(const QString& domain, const QString& username, const QString& password);
[[nodiscard]] KorvexRequest GetDatabases(const DeviceIdentity& device);
[[nodiscard]] KorvexRequest ChangeDatabase(const QString& databaseName, const DeviceIdentity& device);
[[nodiscard]] KorvexRequest GetUserInfo();
[[nodiscard]] KorvexRequest GetTranslatedText(const QStringList& keys);
[[nodiscard]] KorvexRequest Logout();
[[nodiscard]] KorvexRequest GetMainTree();
[[nodiscard]] KorvexRequest GetDatascopes();
[[nodiscard]] KorvexRequest GetDatascope(const QString& idRoot);
[[nodiscard]] KorvexRequest GetDatascopeTreeNode(const QString& idParent);
// "DatabaseName" is sent only when not empty.
[[nodiscard]] KorvexRequest GetIcon(const QString& iconId, const QString& databaseName);

// "GetBrowse", or "GetBrowseSpecial" when `special`; "IDFilter", "BrowseName" and "OrderBy" are left out when
// empty, "MaxPocet" and "Where" always go.
struct BrowseQuery
{
    bool special = false;
    QString idFilter;
    QString browseName;
    QString orderBy;
    int maxPocet = 0;
    QString where;
};
[[nodiscard]] KorvexRequest GetBrowse(const BrowseQuery& query);
// "OrderBy" is left out when empty.
[[nodiscard]] KorvexRequest RefreshBrowse(const QString& orderBy);
[[nodiscard]] KorvexRequest GetBrowseActions();
// The record keys travel as JSON numbers.
[[nodiscard]] KorvexRequest RunExternalAction(const QString& actionId, const std::vector<qint64>& selectedRows);
// An editor button sends the request its OnClick names, without parameters; the values go as response data.
[[nodiscard]] KorvexRequest EditorButton(const QString& onClick);
[[nodiscard]] KorvexRequest GetGraph(const QString& idGraph, const QString& idFilter, int width, int height);
[[nodiscard]] KorvexRequest About();
[[nodiscard]] KorvexRequest GetSystemParameters();
// "Change" followed by a metadata name; the choice goes as response data.
[[nodiscard]] KorvexRequest ChangeMetaData(const QString& metaDataName);
[[nodiscard]] KorvexRequest SetAssetsDate(const QString& assetsDate);
[[nodiscard]] KorvexRequest SetDateOfTPV(const QString& dateTpv);

} // namespace KorvexRequests
