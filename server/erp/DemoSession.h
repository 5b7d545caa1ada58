#pragma once

#include "protocol/FieldValue.h"
#include "protocol/ResultTable.h"

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class DemoErpData;

// The last "GetBrowse" or "GetBrowseSpecial" of a session: what "RefreshBrowse" repeats in a new order, and
// which browse "GetBrowseActions" lists actions for.
struct DemoBrowseRequest
{
    QString browseName; // the browse's name in DemoErpData (an agenda's "BrowseName", or the special browse's)
    QString idFilter;   // set for a special browse ("GetBrowseSpecial"), else empty
    QString orderBy;    // "A ASC,B DESC"; empty for the browse's natural order
    QString where;      // the preselect keyword, possibly empty
    int maxPocet = 0;   // 0: no limit
    // A special browse that asked first: the client's answer (the form's values array, or the picked row).
    nlohmann::ordered_json answer;
};

// A question the server asked (a transport browse, a form) that the next call of `method` answers with its
// response data. `key` tells which question (a filter id, a graph id, a parameter name); `context` holds what
// the asking call needs to go on (its original parameters, for example).
struct DemoPendingQuestion
{
    QString method;
    QString key;
    nlohmann::ordered_json context = nlohmann::ordered_json::object();
};

// One signed-in user: the database opened, the state of the conversation and the demo data this session's
// actions changed. Not safe on its own: DemoErp locks mutex() around every call of the session.
class DemoSession final
{
public:
    DemoSession(QString hash, QString user, QString domain, QString languageCode);

    const QString hash;
    const QString user;
    const QString domain;
    const QString languageCode; // the user's "UzivJazyk"

    QString databaseName; // empty until "ChangeDatabase" succeeded
    std::optional<DemoBrowseRequest> lastBrowse;
    std::optional<DemoPendingQuestion> pending;
    // The ERP system parameters of the session, by the name used in "GetSystemParameters"; the feature handlers
    // fill it on first use and change it.
    QMap<QString, QString> systemParameters;
    std::chrono::steady_clock::time_point lastUsed = std::chrono::steady_clock::now();
    // Set by an answer that sends the user back to sign in: the session ends once that answer is written.
    bool endRequested = false;

    // The table of a browse as this session sees it: the shared demo table, or the session's changed copy.
    // Null for a browse name that DemoErpData does not know.
    [[nodiscard]] std::shared_ptr<const ResultTable> table(const DemoErpData& data, const QString& browseName) const;
    // Changes one value of the record whose "ID" is `id` in a browse, for this session only: the next
    // "GetBrowse"/"RefreshBrowse" of that browse shows the new value. The first change copies the table.
    // False (and nothing changed) when the browse, the record or the field does not exist; the value must be of
    // the field's kind (QString for text, qint64 for integers, double for numbers, bool, TDateTime, QByteArray).
    bool ChangeRecord(const DemoErpData& data, const QString& browseName, qint64 id, const QString& fieldName,
                      FieldValue value);
    // Browses whose data this session changed (their answers are not taken from the shared cache).
    [[nodiscard]] bool hasChanges(const QString& browseName) const { return m_changed.count(browseName) != 0; }

    [[nodiscard]] std::mutex& mutex() { return m_mutex; }

private:
    std::map<QString, std::shared_ptr<ResultTable>> m_changed;
    std::mutex m_mutex;
};
