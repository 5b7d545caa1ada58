/*
 * Checks that every request builder yields the expected method name and a parameter object whose
 * compact dump matches a fixed JSON text exactly, key order included. The data function builds
 * each request and, through a small lambda, stores its method and dumped parameters next to the
 * expected values; parameterObjects only compares the two pairs. One more test covers the single
 * case where a key is left out of the parameters when its value is empty.
 */
#include "protocol/KorvexRequests.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Every request's parameter object: "Version" first, the keys in the order the server reads them.
class RequestsTest final : public QObject
{
    Q_OBJECT

private slots:
    void parameterObjects_data()
    {
        using namespace KorvexRequests;
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("expectedMethod");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expectedJson");
        // In JSON order: domain, user name, platform, an empty device token that is still written
        // as "", and the device ID.
        const DeviceIdentity device{u"dom"_s, u"jan"_s, u"Linux"_s, QString(), u"dev1"_s};
        // Each row is named after its expected method, so no two rows may expect the same method.
        const auto row = [](const KorvexRequest& r, const char* method, const char* json) {
            QTest::newRow(method) << r.method << QString::fromLatin1(method)
                                  << QString::fromStdString(r.parameters.dump()) << QString::fromUtf8(json);
        };
        row(Login(u"dom"_s, u"jan"_s, u"tajné"_s), "Login",
            R"({"Version":"1.0","Domain":"dom","Username":"jan","Password":"tajné","PluginSysName":"KorvexTarvikLens"})");
        row(GetDatabases(device), "GetDatabases",
            R"({"Version":"1.0","Domain":"dom","Username":"jan","PluginSysName":"KorvexTarvikLens","Platform":"Linux","DeviceToken":"","DeviceID":"dev1"})");
        row(ChangeDatabase(u"DEMO"_s, device), "ChangeDatabase",
            R"({"Version":"1.0","DatabaseName":"DEMO","Domain":"dom","Username":"jan","PluginSysName":"KorvexTarvikLens","Platform":"Linux","DeviceToken":"","DeviceID":"dev1"})");
        row(GetUserInfo(), "GetUserInfo", R"({"Version":"1.0"})");
        row(GetTranslatedText({u"xLensA"_s, u"xLensB"_s}), "GetTranslatedText",
            R"({"Version":"1.0","MessageText":["xLensA","xLensB"]})");
        row(GetDatascope(u"12"_s), "GetDatascope", R"({"Version":"1.0","IDRoot":"12"})");
        row(GetDatascopeTreeNode(u"13"_s), "GetDatascopeTreeNode", R"({"Version":"1.0","IDParent":"13"})");
        row(GetIcon(u"7"_s, u"DEMO"_s), "GetIcon", R"({"Version":"2.0","IconID":"7","DatabaseName":"DEMO"})");
        // With the first flag false, BrowseName and OrderBy are sent; MaxPocet is sent as the
        // string "100", and an empty Where is still written.
        row(GetBrowse({false, QString(), u"FakturyVydane"_s, u"Cislo DESC"_s, 100, QString()}), "GetBrowse",
            R"({"Version":"1.1","BrowseName":"FakturyVydane","OrderBy":"Cislo DESC","MaxPocet":"100","Where":""})");
        // With the flag true, the method becomes GetBrowseSpecial and IDFilter replaces BrowseName
        // and OrderBy.
        row(GetBrowse({true, u"42"_s, QString(), QString(), 20000, u"abc"_s}), "GetBrowseSpecial",
            R"({"Version":"1.1","IDFilter":"42","MaxPocet":"20000","Where":"abc"})");
        // An empty argument yields a parameter object that holds only Version.
        row(RefreshBrowse(QString()), "RefreshBrowse", R"({"Version":"1.0"})");
        // Selected rows are sent as JSON numbers, not strings.
        row(RunExternalAction(u"A1"_s, {5, 7}), "RunExternalAction",
            R"({"Version":"1.0","ActionID":"A1","SelectedRows":[5,7]})");
        // The two sizes, 480 and 640, are sent as the strings X and Y.
        row(GetGraph(u"3"_s, u"0"_s, 480, 640), "GetGraph",
            R"({"Version":"1.0","IDGraph":"3","IDFilter":"0","X":"480","Y":"640"})");
        // ChangeMetaData prefixes the name with "Change" to form the method, while EditorButton
        // uses its name as the method unchanged; both send only Version.
        row(ChangeMetaData(u"Obdobi"_s), "ChangeObdobi", R"({"Version":"1.0"})");
        row(EditorButton(u"RunReport"_s), "RunReport", R"({"Version":"1.0"})");
        row(SetAssetsDate(u"1.1.2024"_s), "SetAssetsDate", R"({"Version":"1.0","AssetsDate":"1.1.2024"})");
        row(SetDateOfTPV(u"2.1.2024"_s), "SetDateOfTPV", R"({"Version":"1.0","DateTPV":"2.1.2024"})");
    }
    void parameterObjects()
    {
        QFETCH(QString, method);
        QFETCH(QString, expectedMethod);
        QFETCH(QString, json);
        QFETCH(QString, expectedJson);
        QCOMPARE(method, expectedMethod);
        QCOMPARE(json, expectedJson);
    }

    // An empty database name drops the DatabaseName key, leaving only Version and IconID.
    void iconWithoutDatabaseLeavesItOut()
    {
        QCOMPARE(QString::fromStdString(KorvexRequests::GetIcon(u"7"_s, QString()).parameters.dump()),
                 uR"({"Version":"2.0","IconID":"7"})"_s);
    }
};

QTEST_GUILESS_MAIN(RequestsTest)
#include "tst_requests.moc"
