/*
 * Answers the navigation calls by turning the demo data into dataset answers: the main tree, the
 * datascopes of the open database, and the nodes of one datascope level. Every answer is built the
 * same way with DemoTableBuilder: declare the columns, make the table, then append each row and
 * set its cells by the column index column() returned. The result is written with
 * DemoAnswers::DataSet. A refusal is a DemoAnswers::Error result naming the method. The three
 * datascope calls need the session's database name to name a known database; GetMainTree does not.
 */
#include "erp/DemoNavigation.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoRequestParams.h"
#include "erp/DemoTableBuilder.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DemoNavigation {

namespace {

// Id 0 means no icon and is sent as empty text; any other id is sent as its digits.
QString IconText(int id) { return id == 0 ? QString() : QString::number(id); }

// A tree level: the nodes below `parentId`, with the columns the client reads.
std::string Level(const DemoErpData& data, const QString& parentId, const QString& method)
{
    // Each column() call returns the index that setValue uses below to address that column's
    // cells.
    DemoTableBuilder b;
    const int id = b.column(u"ID"_s, TFieldType::ftString, u"ID"_s, u"U.ID"_s, 8);
    const int name = b.column(u"NazevUrovne"_s, TFieldType::ftString, u"Název úrovně"_s, u"U.NazevUrovne"_s, 40);
    const int type = b.column(u"TypUzlu"_s, TFieldType::ftInteger, u"Typ uzlu"_s, u"U.TypUzlu"_s, 3);
    const int haveChild = b.column(u"HaveChild"_s, TFieldType::ftInteger, u"Má potomky"_s, u"U.HaveChild"_s, 1);
    const int filter = b.column(u"IDFiltr"_s, TFieldType::ftString, u"Filtr"_s, u"U.IDFiltr"_s, 8);
    const int graph = b.column(u"IDGrafTeeChart"_s, TFieldType::ftString, u"Graf"_s, u"U.IDGrafTeeChart"_s, 8);
    const int description = b.column(u"ButtonDescription"_s, TFieldType::ftString, u"Popis"_s, u"U.ButtonDescription"_s, 40);
    const int buttonIcon = b.column(u"ButtonIDIcon"_s, TFieldType::ftString, u"Ikona tlačítka"_s, u"U.ButtonIDIcon"_s, 5);
    const int icon = b.column(u"IDIkony"_s, TFieldType::ftString, u"Ikona"_s, u"U.IDIkony"_s, 5);
    const int colour = b.column(u"ButtonColor"_s, TFieldType::ftInteger, u"Barva"_s, u"U.ButtonColor"_s, 10);
    const auto nodes = data.children(parentId);
    auto table = b.make(int(nodes.size()));
    for (const DemoDatascopeNode* node : nodes) {
        table->appendRow();
        // appendRow adds the row at the end, so its index is the record count minus one.
        const int row = table->RecordCount() - 1;
        table->setValue(row, id, node->id);
        table->setValue(row, name, node->name);
        table->setValue(row, type, qint64(node->type));
        // Only type-0 nodes, the folders GetDatascopeTreeNode opens, can report children. The
        // value is 1 when the folder has at least one child node, else 0.
        table->setValue(row, haveChild, qint64(node->type == 0 && !data.children(node->id).empty() ? 1 : 0));
        table->setValue(row, filter, node->idFilter);
        // Graph id 0 is sent as empty text, like icon id 0.
        table->setValue(row, graph, node->graphId == 0 ? QString() : QString::number(node->graphId));
        table->setValue(row, description, node->buttonDescription);
        table->setValue(row, buttonIcon, IconText(node->buttonIconId));
        table->setValue(row, icon, IconText(node->iconId));
        table->setValue(row, colour, qint64(node->buttonColor));
    }
    return DemoAnswers::DataSet(method, *table);
}

const DemoDatabase* OpenDatabase(const DemoErpData& data, const DemoSession& session)
{
    // Null when the session's database name does not name a database the data knows.
    return data.database(session.databaseName);
}

QString NoDatabase() { return u"Není otevřena žádná databáze."_s; }

} // namespace

std::string GetMainTree(const DemoErpData& data, const DemoSession& session, const DemoRequest& request)
{
    const DemoUser* user = data.user(session.user);
    // A user whose mainTreeRows is above 0 sees only that many leading rows; an unknown user, or a
    // value of 0, sees all rows. For example, 5 with a 12-row tree gives 5 rows, and 20 gives all
    // 12.
    const std::size_t shown = user && user->mainTreeRows > 0
                                  ? std::min(std::size_t(user->mainTreeRows), data.mainTree().size())
                                  : data.mainTree().size();
    DemoTableBuilder b;
    const int id = b.column(u"ID"_s, TFieldType::ftInteger, u"ID"_s, u"M.ID"_s, 4);
    const int method = b.column(u"method"_s, TFieldType::ftString, u"Metoda"_s, u"M.Method"_s, 20);
    const int text = b.column(u"Text"_s, TFieldType::ftString, u"Text"_s, u"M.Text"_s, 30);
    const int parameters = b.column(u"parameters"_s, TFieldType::ftString, u"Parametry"_s, u"M.Parameters"_s, 60);
    auto table = b.make(int(shown));
    int number = 0;
    for (const DemoMainTreeRow& row : data.mainTree()) {
        // The loop stops after `shown` rows. The ID column numbers the rows sent from 1, not by
        // their place in the data.
        if (std::size_t(number) == shown)
            break;
        table->appendRow();
        const int r = table->RecordCount() - 1;
        table->setValue(r, id, qint64(++number));
        table->setValue(r, method, row.method);
        table->setValue(r, text, row.text);
        table->setValue(r, parameters, row.parameters);
    }
    return DemoAnswers::DataSet(request.method, *table);
}

std::string GetDatascopes(const DemoErpData& data, const DemoSession& session, const DemoRequest& request)
{
    const DemoDatabase* database = OpenDatabase(data, session);
    if (!database)
        return DemoAnswers::Error(request.method, NoDatabase());
    DemoTableBuilder b;
    const int id = b.column(u"ID"_s, TFieldType::ftString, u"ID"_s, u"D.ID"_s, 6);
    const int name = b.column(u"Nazev"_s, TFieldType::ftString, u"Název"_s, u"D.Nazev"_s, 30);
    const int icon = b.column(u"IDIkony"_s, TFieldType::ftString, u"Ikona"_s, u"D.IDIkony"_s, 5);
    auto table = b.make(int(database->datascopeIds.size()));
    for (const QString& scopeId : database->datascopeIds) {
        const DemoDatascope* scope = data.datascope(scopeId);
        // An id the database lists but the data has no datascope for is skipped, so the table may
        // hold fewer rows than the size given to make().
        if (!scope)
            continue;
        table->appendRow();
        const int row = table->RecordCount() - 1;
        table->setValue(row, id, scope->id);
        table->setValue(row, name, scope->name);
        table->setValue(row, icon, IconText(scope->iconId));
    }
    return DemoAnswers::DataSet(request.method, *table);
}

std::string GetDatascope(const DemoErpData& data, const DemoSession& session, const DemoRequest& request)
{
    const DemoDatabase* database = OpenDatabase(data, session);
    if (!database)
        return DemoAnswers::Error(request.method, NoDatabase());
    const QString root = DemoRequestParams::Text(request, "IDRoot");
    // The root must be both listed for the open database and known to the data, so a datascope
    // that exists only under another database is refused.
    if (!database->datascopeIds.contains(root) || !data.datascope(root))
        return DemoAnswers::Error(request.method, u"Datascope „%1“ v databázi %2 neexistuje."_s.arg(root, database->pubName));
    return Level(data, root, request.method);
}

std::string GetDatascopeTreeNode(const DemoErpData& data, const DemoSession& session, const DemoRequest& request)
{
    if (!OpenDatabase(data, session))
        return DemoAnswers::Error(request.method, NoDatabase());
    const QString parent = DemoRequestParams::Text(request, "IDParent");
    const DemoDatascopeNode* node = data.datascopeNode(parent);
    if (!node)
        return DemoAnswers::Error(request.method, u"Uzel „%1“ neexistuje."_s.arg(parent));
    // Any node the data knows is looked up, but only a folder (type 0) is opened; any other type
    // answers an error naming the node.
    if (node->type != 0)
        return DemoAnswers::Error(request.method, u"Uzel „%1“ není složka."_s.arg(node->name));
    return Level(data, parent, request.method);
}

} // namespace DemoNavigation
