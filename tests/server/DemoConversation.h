/*
 * Starts a demo ERP behind a demo server listening on loopback, and wraps a KorvexConnection so
 * that tests make calls the way the client does. start builds the ERP first and shares it with the
 * server. It returns both, and the server pointer is null when Start failed. A Client is built
 * against a started server, and signIn stores the Login answer in hash, which every later call
 * sends. browseParameters and specialParameters build request objects, and column reads one column
 * of an answer table.
 */
#pragma once

#include "erp/DemoErp.h"
#include "net/DemoServer.h"
#include "protocol/KorvexConnection.h"

#include <QTest>

#include <memory>

// The demo ERP behind a running demo server on free loopback ports, and a client that talks to it the way
// TARVIK Lens does: through KorvexExecuteResult, by either transport.
namespace DemoConversation {

// Holds the ERP through a shared pointer that the server also holds, so a test can read the ERP's
// data directly while the server answers requests from it.
struct RunningErp
{
    std::shared_ptr<DemoErp> erp;
    std::unique_ptr<DemoServer> server;
};

inline RunningErp start(const DemoErpOptions& erpOptions, QString* error)
{
    RunningErp running;
    running.erp = std::make_shared<DemoErp>(erpOptions);
    DemoServerOptions options;
    options.host = QStringLiteral("127.0.0.1");
    // Port 0 asks for any free port, so the ports actually bound must be read back from restPort()
    // and tcpPort(), as Client does.
    options.restPort = 0;
    options.tcpPort = 0;
    options.erp = erpOptions;
    running.server = std::make_unique<DemoServer>(options, running.erp);
    // On failure the server is dropped, so callers test running.server to see whether start
    // worked; the reason is left in error.
    if (!running.server->Start(error))
        running.server.reset();
    return running;
}

// One signed-in (or signing-in) client.
class Client final
{
public:
    // The REST port is used only for tlpRest; any other protocol connects to the TCP port.
    Client(const DemoServer& server, TTALNLoginProtocol protocol) : m_connection(std::make_unique<KorvexConnection>())
    {
        m_connection->LoginProtocol = protocol;
        m_connection->LoginHTTP = server.restScheme().toUpper();
        m_connection->LoginHost = server.host();
        m_connection->LoginPort =
            QString::number(protocol == TTALNLoginProtocol::tlpRest ? server.restPort() : server.tcpPort());
        m_connection->setTimeout(std::chrono::seconds(30));
    }

    // Session hash sent with every call; it is empty until set, and signIn fills it from the Login
    // answer.
    QString hash;

    std::unique_ptr<TTarvikResult> call(const QString& method, ordered_json parameters = ordered_json::object(),
                                        std::optional<ordered_json> response = std::nullopt)
    {
        // Version is inserted first so that it leads the ordered object, and the loop below
        // overwrites it when the caller gives one. For example,
        // {"BrowseName":"29","Version":"1.1"} becomes {"Version":"1.1","BrowseName":"29"}.
        ordered_json withVersion = {{"Version", "1.0"}};
        for (auto& [key, value] : parameters.items())
            withVersion[key] = value;
        if (parameters.contains("Version"))
            withVersion["Version"] = parameters["Version"];
        return m_connection->KorvexExecuteResult(hash, method, withVersion, std::move(response));
    }
    // A call whose answer must be of class T; null (and a failed check) otherwise.
    template <typename T>
    std::unique_ptr<T> expect(const QString& method, ordered_json parameters = ordered_json::object(),
                              std::optional<ordered_json> response = std::nullopt)
    {
        // An error answer only warns. It is still returned when its class is T, so callers must
        // check IsError themselves.
        std::unique_ptr<TTarvikResult> result = call(method, std::move(parameters), std::move(response));
        if (result && result->IsError)
            qWarning("%s answered an error: %s", qPrintable(method), qPrintable(result->ErrorMessage));
        if (!dynamic_cast<T*>(result.get()))
            return nullptr;
        // The object is released only after dynamic_cast has confirmed its class, which keeps the
        // static_cast valid; a null result also ends in nullptr above.
        return std::unique_ptr<T>(static_cast<T*>(result.release()));
    }

    // Login, then ChangeDatabase; true when both succeeded.
    bool signIn(const QString& user, const QString& database, const QString& password = QStringLiteral("demo"))
    {
        // The string result of Login is the session hash used by all later calls.
        auto login = expect<TTarvikResultString>(QStringLiteral("Login"),
                                                 {{"Domain", ""}, {"Username", user.toStdString()},
                                                  {"Password", password.toStdString()},
                                                  {"PluginSysName", "KorvexTarvikLens"}});
        if (!login || login->IsError)
            return false;
        hash = login->Result;
        auto opened = expect<TTarvikResultBoolean>(QStringLiteral("ChangeDatabase"),
                                                   {{"DatabaseName", database.toStdString()}});
        // Returns true only when the answer is a Boolean with no error and a true result.
        return opened && !opened->IsError && opened->Result;
    }

private:
    std::unique_ptr<KorvexConnection> m_connection;
};

// Builds the parameters of a GetBrowse request. OrderBy is added only when non-empty, while Where
// is always sent, even empty. MaxPocet is sent as text, so browseParameters("29", 100) gives
// {"Version":"1.1","BrowseName":"29","MaxPocet":"100","Where":""}.
inline ordered_json browseParameters(const QString& name, int max, const QString& where = {},
                                     const QString& orderBy = {})
{
    ordered_json p = {{"Version", "1.1"}, {"BrowseName", name.toStdString()}};
    if (!orderBy.isEmpty())
        p["OrderBy"] = orderBy.toStdString();
    p["MaxPocet"] = std::to_string(max);
    p["Where"] = where.toStdString();
    return p;
}

// Builds the parameters of a GetBrowseSpecial request: the filter id, the limit as text and an
// empty Where.
inline ordered_json specialParameters(const QString& filter, int max)
{
    return {{"Version", "1.1"}, {"IDFilter", filter.toStdString()}, {"MaxPocet", std::to_string(max)}, {"Where", ""}};
}

// The display texts of one column of a table, in row order.
inline QStringList column(const ResultTable& table, QStringView field)
{
    QStringList values;
    const int index = table.FieldByName(field);
    // Rows are read through PlainText, so each value is compared as its display text, not as its
    // typed value.
    for (int row = 0; row < table.RecordCount(); ++row)
        values << table.PlainText(row, index);
    return values;
}

} // namespace DemoConversation
