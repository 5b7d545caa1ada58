#pragma once

#include "erp/DemoErpOptions.h"
#include "protocol/ResultTable.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class DemoRowTexts;

// A user of the demo server. Passwords are plain: this is demo data, documented in docs/demo-server.md.
struct DemoUser
{
    QString name;
    QString password;
    QString languageCode;  // "UzivJazyk": "1" Czech; "2" English and "3" Slovak get translations
    QStringList databases; // "SysName"s the user may open
    bool listsDatabases = true; // false: "GetDatabases" answers false with an error (a fixed database still opens)
    QString fullName;
    int mainTreeRows = 0; // how many rows of the main tree the user sees; 0 for all of them
};

struct DemoDatabase
{
    QString sysName;
    QString pubName;
    int iconId = 0;      // 0: no icon
    bool locked = false; // "ChangeDatabase" answers a dialog
    QStringList datascopeIds;
};

// One browse the server can send: an agenda's, a special one (by filter id) or a transport question's.
struct DemoBrowse
{
    QString name;      // "BrowseName" of an agenda ("29"), or "Filtr<id>" for a special browse
    QString caption;   // "Caption" and "WindowCaption"
    QString mainTable; // "MainTable"
    int browseId = 0;  // "BrowseID"
    std::shared_ptr<const ResultTable> table; // every record, in natural order; an integer field "ID" is the key
    // Per record: its text columns in lower case without diacritics, what "Where" searches.
    std::shared_ptr<const std::vector<QString>> searchKeys;
    // Per field, for text fields: each record's value as it sorts (see DemoBrowseQuery::SortRows); else empty.
    std::shared_ptr<const std::vector<std::vector<QString>>> sortKeys;
    // The records as written in answers, ready to be copied (see DemoRowTexts).
    std::shared_ptr<const DemoRowTexts> rowTexts;
};

// How a special browse ("GetBrowseSpecial" with an "IDFilter") answers its first request.
enum class DemoSpecialKind {
    Browse,   // the browse at once
    Form,     // an editor (a filter form) first; its button sends "GetBrowseSpecial" with the values
    Question, // a transport browse (trtRequest) first; the repeated request carries the picked row
};

struct DemoSpecialBrowse
{
    QString idFilter;
    DemoSpecialKind kind = DemoSpecialKind::Browse;
    QString browseName; // the DemoBrowse shown (for Form and Question: the one filtered by the answer)
    QString questionBrowseName; // Question: the DemoBrowse the user picks a row from
};

// A row of the main tree ("GetMainTree").
struct DemoMainTreeRow
{
    QString method;
    QString text;
    QString parameters; // a JSON object as text
};

// A node of a datascope tree ("GetDatascope" gives the nodes whose parent is the datascope,
// "GetDatascopeTreeNode" those whose parent is the node asked for).
struct DemoDatascopeNode
{
    QString id;
    QString parentId;
    QString name;     // "NazevUrovne"
    int type = 0;     // "TypUzlu": 0 folder, 4 browse, 13 graph
    QString idFilter; // "IDFiltr"
    int graphId = 0;  // "IDGrafTeeChart"
    QString buttonDescription;
    int buttonIconId = 0;
    int iconId = 0;
    int buttonColor = 0;
};

struct DemoDatascope
{
    QString id;
    QString name;
    int iconId = 0;
};

// A chart a datascope graph node names; the feature handlers draw it from the demo data.
struct DemoGraph
{
    int id = 0;
    QString title;
    QString browseName;        // the browse whose data the chart shows
    bool asksQuestion = false; // asks a transport-browse question (pick a record of `questionBrowseName`) first
    QString questionBrowseName;
};

// Small real documents for blob columns, drawn once at start.
struct DemoPictures
{
    std::vector<QByteArray> png;
    std::vector<QByteArray> jpeg;
    std::vector<QByteArray> pdf;
};

// Everything the demo ERP knows, made once from the seed and never changed afterwards (sessions keep their own
// changes, see DemoSession): users, databases, browses, the main tree, datascopes, graphs. Thread-safe to read.
class DemoErpData final
{
public:
    explicit DemoErpData(const DemoErpOptions& options);

    [[nodiscard]] const DemoErpOptions& options() const { return m_options; }
    // The day the demo data is built around ("today" of the demo company).
    [[nodiscard]] static QDate referenceDate() { return {2025, 6, 16}; }

    [[nodiscard]] const DemoUser* user(const QString& name) const;
    [[nodiscard]] const std::vector<DemoUser>& users() const { return m_users; }
    [[nodiscard]] const DemoDatabase* database(const QString& sysName) const;
    [[nodiscard]] const std::vector<DemoDatabase>& databases() const { return m_databases; }

    [[nodiscard]] const std::vector<DemoMainTreeRow>& mainTree() const { return m_mainTree; }
    [[nodiscard]] const DemoBrowse* browse(const QString& name) const;
    [[nodiscard]] const std::vector<DemoBrowse>& browses() const { return m_browses; }
    [[nodiscard]] const DemoSpecialBrowse* special(const QString& idFilter) const;

    [[nodiscard]] const DemoDatascope* datascope(const QString& id) const;
    [[nodiscard]] const std::vector<DemoDatascope>& datascopes() const { return m_datascopes; }
    [[nodiscard]] const std::vector<DemoDatascopeNode>& datascopeNodes() const { return m_nodes; }
    [[nodiscard]] const DemoDatascopeNode* datascopeNode(const QString& id) const;
    [[nodiscard]] std::vector<const DemoDatascopeNode*> children(const QString& parentId) const;

    [[nodiscard]] const std::vector<DemoGraph>& graphs() const { return m_graphs; }
    [[nodiscard]] const DemoGraph* graph(int id) const;
    // Every icon id used by databases, datascopes and datascope nodes, ascending.
    [[nodiscard]] std::vector<int> iconIds() const;

    [[nodiscard]] const DemoPictures& pictures() const { return m_pictures; }

private:
    DemoErpOptions m_options;
    std::vector<DemoUser> m_users;
    std::vector<DemoDatabase> m_databases;
    std::vector<DemoMainTreeRow> m_mainTree;
    std::vector<DemoBrowse> m_browses;
    std::vector<DemoSpecialBrowse> m_specials;
    std::vector<DemoDatascope> m_datascopes;
    std::vector<DemoDatascopeNode> m_nodes;
    std::vector<DemoGraph> m_graphs;
    DemoPictures m_pictures;
};
