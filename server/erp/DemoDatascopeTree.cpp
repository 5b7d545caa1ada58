/*
 * Builds the fixed reporting trees of the demo ERP: three datascopes and one flat list of nodes,
 * where each node names its parent by id. A parent is either a datascope id ("10", "20", "30") or
 * another node's id. Small factory helpers fill the fields every node of a type needs, and With
 * runs a lambda on a finished node to set optional button and icon fields. DemoErpData moves both
 * vectors into its own members, and its children() rebuilds each level by scanning for matching
 * parent ids.
 */
#include "erp/DemoDatascopeTree.h"

using namespace Qt::StringLiterals;

namespace {

// Values stored in DemoDatascopeNode::type. GraphNode sets graphId and an optional idFilter, and
// BrowseNode sets idFilter. A Report node is made with Node directly and carries neither.
constexpr int Folder = 0;
constexpr int Browse = 4;
constexpr int Graph = 13;
constexpr int Report = 7; // a printed report: the client has nothing to do with it

// Sets the fields every node shares: the UTF-16 literals become QStrings, and the button colour
// gets its default, which FolderNode may replace. Filter, graph id, description and icons stay at
// their empty or zero defaults.
DemoDatascopeNode Node(const char16_t* id, const char16_t* parent, const QString& name, int type)
{
    DemoDatascopeNode node;
    node.id = QString::fromUtf16(id);
    node.parentId = QString::fromUtf16(parent);
    node.name = name;
    node.type = type;
    node.buttonColor = 0xB38300; // blue-green-red order of the brand blue
    return node;
}

// A folder; "HaveChild" is derived from the tree when the answer is written, the colour tells empty ones apart.
DemoDatascopeNode FolderNode(const char16_t* id, const char16_t* parent, const QString& name, bool hasChildren)
{
    DemoDatascopeNode node = Node(id, parent, name, Folder);
    // Only the colour marks an empty folder, and the flag is never checked against the nodes that
    // name this folder as parent. For example, "1003" is passed false and indeed has no children.
    if (!hasChildren)
        node.buttonColor = 0x808080;
    return node;
}

DemoDatascopeNode BrowseNode(const char16_t* id, const char16_t* parent, const QString& name, const QString& filter)
{
    DemoDatascopeNode node = Node(id, parent, name, Browse);
    // The filter is an id in DemoErpData's special table; for example, "601" resolves there to the
    // browse Filtr601.
    node.idFilter = filter;
    return node;
}

DemoDatascopeNode GraphNode(const char16_t* id, const char16_t* parent, const QString& name, int graph,
                            const QString& filter = {})
{
    DemoDatascopeNode node = Node(id, parent, name, Graph);
    // An id in DemoErpData's graph table, looked up by DemoErpData::graph().
    node.graphId = graph;
    node.idFilter = filter;
    return node;
}

template <typename Change>
DemoDatascopeNode With(DemoDatascopeNode node, Change&& change)
{
    // The node is taken by value, changed by the lambda and returned, so optional fields can be
    // set inside the braced list below.
    change(node);
    return node;
}

} // namespace

DemoDatascopeTree MakeDatascopeTree()
{
    DemoDatascopeTree tree;
    tree.datascopes = {
        {u"10"_s, u"Obchod"_s, 21},
        {u"20"_s, u"Provoz"_s, 22},
        {u"30"_s, u"Management"_s, 23},
    };
    // children() scans this vector front to back, so the order here is the order of every level's
    // answer. Ids must be unique, because datascopeNode() returns the first match.
    tree.nodes = {
        // Obchod
        With(FolderNode(u"1001", u"10", u"Prodej"_s, true), [](auto& n) { n.buttonIconId = 31; }),
        With(FolderNode(u"1002", u"10", u"Nabídky"_s, true),
             [](auto& n) { n.buttonDescription = u"Rozpracované a odeslané nabídky"_s; }),
        FolderNode(u"1003", u"10", u"Archiv"_s, false),
        With(GraphNode(u"1004", u"10", u"Přijaté faktury po měsících"_s, 8), [](auto& n) { n.iconId = 33; }),
        With(BrowseNode(u"1005", u"10", u"Neuhrazené faktury přijaté"_s, u"601"_s), [](auto& n) {
            n.buttonIconId = 32;
            n.iconId = 34;
        }),
        BrowseNode(u"1011", u"1001", u"Faktury po splatnosti"_s, u"501"_s),
        GraphNode(u"1012", u"1001", u"Tržby po měsících"_s, 1),
        GraphNode(u"1013", u"1001", u"Faktury podle stavu"_s, 2, u"501"_s),
        FolderNode(u"1014", u"1001", u"Odběratelé"_s, true),
        GraphNode(u"1021", u"1014", u"Nejvýznamnější odběratelé"_s, 3, u"605"_s),
        GraphNode(u"1022", u"1014", u"Tržby vybrané organizace"_s, 7),
        With(BrowseNode(u"1023", u"1014", u"Velcí odběratelé"_s, u"605"_s),
             [](auto& n) { n.buttonDescription = u"Obrat nad 150 mil. Kč"_s; }),
        BrowseNode(u"1031", u"1002", u"Nabídky ve hře"_s, u"602"_s),
        GraphNode(u"1032", u"1002", u"Nabídky podle stavu"_s, 5),
        // Provoz
        With(FolderNode(u"2001", u"20", u"Kontakty a aktivity"_s, true), [](auto& n) { n.iconId = 35; }),
        FolderNode(u"2002", u"20", u"Personalistika"_s, true),
        Node(u"2003", u"20", u"Tisková sestava obratů"_s, Report),
        BrowseNode(u"2011", u"2001", u"Kontakty z Prahy"_s, u"603"_s),
        BrowseNode(u"2012", u"2001", u"Aktivity tohoto měsíce"_s, u"604"_s),
        With(GraphNode(u"2013", u"2001", u"Aktivity podle typu"_s, 4), [](auto& n) {
            n.buttonIconId = 36;
            n.iconId = 35;
        }),
        GraphNode(u"2021", u"2002", u"Nepřítomnosti podle druhu"_s, 6),
        FolderNode(u"2022", u"2002", u"Docházka"_s, true),
        With(GraphNode(u"2031", u"2022", u"Schválené nepřítomnosti"_s, 6, u"S"_s),
             [](auto& n) { n.buttonDescription = u"Jen schválené žádosti"_s; }),
        // Management
        GraphNode(u"3001", u"30", u"Tržby po měsících"_s, 1),
        FolderNode(u"3002", u"30", u"Přehledy"_s, true),
        BrowseNode(u"3011", u"3002", u"Velcí odběratelé"_s, u"605"_s),
        FolderNode(u"3012", u"3002", u"Detail"_s, true),
        GraphNode(u"3021", u"3012", u"Nejvýznamnější odběratelé"_s, 3),
    };
    return tree;
}
