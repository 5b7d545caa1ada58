/*
 * Builds each server request as a method name and an ordered parameter object. Every builder
 * starts from `request`, which puts "Version" first, then adds its keys through `put`,
 * `putUnlessEmpty` or `putDevice`; ordered_json keeps insertion order, so the order of the calls
 * below is the order the keys go out. String values are stored as the std::string form of the
 * QString. EditorButton and ChangeMetaData replace the method name after creation and send only
 * "Version".
 */
#include "protocol/KorvexRequests.h"

namespace KorvexRequests {
namespace {

// The version defaults to "1.0"; GetIcon asks for "2.0" and GetBrowse for "1.1". Inserting it
// first makes it lead every parameter object.
KorvexRequest request(const char* method, const char* version = "1.0")
{
    KorvexRequest r{QString::fromLatin1(method), ordered_json::object()};
    r.parameters["Version"] = version;
    return r;
}

// Writes or overwrites the key; an empty QString still goes as an empty JSON string.
void put(KorvexRequest& r, const char* key, const QString& value) { r.parameters[key] = value.toStdString(); }

// Leaves the key out entirely, so the server sees no key at all rather than an empty string.
void putUnlessEmpty(KorvexRequest& r, const char* key, const QString& value)
{
    if (!value.isEmpty())
        put(r, key, value);
}

// These six keys follow whatever the caller put before: ChangeDatabase sends Version,
// DatabaseName, then Domain through DeviceID in this order.
void putDevice(KorvexRequest& r, const DeviceIdentity& device)
{
    put(r, "Domain", device.domain);
    put(r, "Username", device.username);
    put(r, "PluginSysName", PluginSysName);
    put(r, "Platform", device.platform);
    put(r, "DeviceToken", device.deviceToken);
    put(r, "DeviceID", device.deviceId);
}

} // namespace

KorvexRequest Login(const QString& domain, const QString& username, const QString& password)
{
    KorvexRequest r = request("Login");
    put(r, "Domain", domain);
    put(r, "Username", username);
    put(r, "Password", password);
    put(r, "PluginSysName", PluginSysName);
    return r;
}

KorvexRequest GetDatabases(const DeviceIdentity& device)
{
    KorvexRequest r = request("GetDatabases");
    putDevice(r, device);
    return r;
}

KorvexRequest ChangeDatabase(const QString& databaseName, const DeviceIdentity& device)
{
    KorvexRequest r = request("ChangeDatabase");
    put(r, "DatabaseName", databaseName);
    putDevice(r, device);
    return r;
}

KorvexRequest GetUserInfo() { return request("GetUserInfo"); }

KorvexRequest GetTranslatedText(const QStringList& keys)
{
    KorvexRequest r = request("GetTranslatedText");
    // The assignment yields the array stored inside `parameters`, so the reference fills it in
    // place; an empty key list sends an empty array.
    ordered_json& list = r.parameters["MessageText"] = ordered_json::array();
    for (const QString& key : keys)
        list.push_back(key.toStdString());
    return r;
}

KorvexRequest Logout() { return request("Logout"); }
KorvexRequest GetMainTree() { return request("GetMainTree"); }
KorvexRequest GetDatascopes() { return request("GetDatascopes"); }

KorvexRequest GetDatascope(const QString& idRoot)
{
    KorvexRequest r = request("GetDatascope");
    put(r, "IDRoot", idRoot);
    return r;
}

KorvexRequest GetDatascopeTreeNode(const QString& idParent)
{
    KorvexRequest r = request("GetDatascopeTreeNode");
    put(r, "IDParent", idParent);
    return r;
}

KorvexRequest GetIcon(const QString& iconId, const QString& databaseName)
{
    KorvexRequest r = request("GetIcon", "2.0");
    put(r, "IconID", iconId);
    putUnlessEmpty(r, "DatabaseName", databaseName);
    return r;
}

KorvexRequest GetBrowse(const BrowseQuery& query)
{
    // `special` only changes the method name; the parameters are built the same way for both.
    KorvexRequest r = request(query.special ? "GetBrowseSpecial" : "GetBrowse", "1.1");
    putUnlessEmpty(r, "IDFilter", query.idFilter);
    putUnlessEmpty(r, "BrowseName", query.browseName);
    putUnlessEmpty(r, "OrderBy", query.orderBy);
    // MaxPocet goes as decimal text, not a JSON number; the default 0 is sent as "0".
    put(r, "MaxPocet", QString::number(query.maxPocet));
    // Where is sent even when empty, as an empty string.
    put(r, "Where", query.where);
    return r;
}

KorvexRequest RefreshBrowse(const QString& orderBy)
{
    KorvexRequest r = request("RefreshBrowse");
    putUnlessEmpty(r, "OrderBy", orderBy);
    return r;
}

KorvexRequest GetBrowseActions() { return request("GetBrowseActions"); }

KorvexRequest RunExternalAction(const QString& actionId, const std::vector<qint64>& selectedRows)
{
    KorvexRequest r = request("RunExternalAction");
    put(r, "ActionID", actionId);
    // Unlike the other values, the record keys are pushed as JSON integers; an empty selection
    // sends an empty array.
    ordered_json& rows = r.parameters["SelectedRows"] = ordered_json::array();
    for (qint64 id : selectedRows)
        rows.push_back(id);
    return r;
}

KorvexRequest EditorButton(const QString& onClick)
{
    // The empty method only serves to get the "Version" entry; the OnClick text then becomes the
    // method exactly as given.
    KorvexRequest r = request("");
    r.method = onClick;
    return r;
}

KorvexRequest GetGraph(const QString& idGraph, const QString& idFilter, int width, int height)
{
    KorvexRequest r = request("GetGraph");
    put(r, "IDGraph", idGraph);
    put(r, "IDFilter", idFilter);
    // Width and height are sent as decimal text under X and Y.
    put(r, "X", QString::number(width));
    put(r, "Y", QString::number(height));
    return r;
}

KorvexRequest About() { return request("About"); }
KorvexRequest GetSystemParameters() { return request("GetSystemParameters"); }

KorvexRequest ChangeMetaData(const QString& metaDataName)
{
    KorvexRequest r = request("");
    // The method is built by concatenation: a metadata name "Foo" gives the method "ChangeFoo".
    r.method = QStringLiteral("Change") + metaDataName;
    return r;
}

KorvexRequest SetAssetsDate(const QString& assetsDate)
{
    KorvexRequest r = request("SetAssetsDate");
    put(r, "AssetsDate", assetsDate);
    return r;
}

KorvexRequest SetDateOfTPV(const QString& dateTpv)
{
    KorvexRequest r = request("SetDateOfTPV");
    put(r, "DateTPV", dateTpv);
    return r;
}

} // namespace KorvexRequests
