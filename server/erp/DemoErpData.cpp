/*
 * Builds all demo ERP data once in the constructor: users, databases, the main tree, seeded agenda
 * browses, browses derived from them by fixed filters, the special-browse and graph tables, and
 * the datascope tree. The order of the build matters, because later generators take earlier tables
 * as input. The lookup methods then scan these vectors linearly and return the first match or
 * null. Many records refer to others by name or id: specials and graphs to browse names, datascope
 * nodes to filters and graph ids, databases to datascope ids.
 */
#include "erp/DemoErpData.h"

#include "erp/DemoBrowses.h"
#include "erp/DemoDatascopeTree.h"
#include "erp/DemoPictureMaker.h"

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// user() compares names case-insensitively, so user names here must differ by more than case.
std::vector<DemoUser> MakeUsers()
{
    const QStringList all = {u"DEMO_FIRMA"_s, u"DEMO_SK"_s, u"ARCHIV_2019"_s};
    return {
        {u"novak"_s, u"demo"_s, u"1"_s, all, true, u"Jan Novák"_s},
        {u"svobodova"_s, u"demo"_s, u"1"_s, {u"DEMO_FIRMA"_s}, true, u"Eva Svobodová"_s},
        {u"smith"_s, u"demo"_s, u"2"_s, {u"DEMO_FIRMA"_s, u"DEMO_SK"_s}, true, u"John Smith"_s},
        {u"kovac"_s, u"demo"_s, u"3"_s, {u"DEMO_SK"_s, u"DEMO_FIRMA"_s}, true, u"Peter Kováč"_s},
        {u"host"_s, u"demo"_s, u"1"_s, {u"DEMO_FIRMA"_s}, false, u"Host"_s},
        {u"nikdo"_s, u"demo"_s, u"1"_s, {}, true, u"Nikola Nikdová"_s},
        // One agenda only: a profile landing on the agendas opens it at once.
        {u"ucetni"_s, u"demo"_s, u"1"_s, {u"DEMO_FIRMA"_s}, false, u"Alena Účetní"_s, 1},
        // One database, and that one locked: the client opens it at once and is refused.
        {u"archiv"_s, u"demo"_s, u"1"_s, {u"ARCHIV_2019"_s}, true, u"Petr Archivář"_s},
        // The credentials of the client's built-in demo profile, so a first start can sign in right away.
        {u"Vandri"_s, u"Vandri@70861"_s, u"1"_s, all, true, u"Vandri Demo"_s},
    };
}

// Each row is a method plus a JSON object as text. For example, browse(u"Organizace", u"1") gives
// the parameters {"BrowseName":"1"}, and special rows carry {"IDFilter":...} instead. Names must
// match DemoBrowse names, and filters must match ids in m_specials.
std::vector<DemoMainTreeRow> MakeMainTree()
{
    const auto browse = [](const QString& text, const QString& name) {
        return DemoMainTreeRow{u"GetBrowse"_s, text, u"{\"BrowseName\":\"%1\"}"_s.arg(name)};
    };
    const auto special = [](const QString& text, const QString& filter) {
        return DemoMainTreeRow{u"GetBrowseSpecial"_s, text, u"{\"IDFilter\":\"%1\"}"_s.arg(filter)};
    };
    return {
        browse(u"Doklady ke schválení"_s, u"tvw_SDDokladyKeSchvaleniMoje"_s),
        browse(u"Moje nepřítomnosti"_s, u"tvw_VeskNepritomnostiMoje"_s),
        browse(u"Schvalování nepřítomností"_s, u"tvw_VeskNepritomnostiSchval"_s),
        browse(u"Organizace"_s, u"1"_s),
        browse(u"Firemní aktivity"_s, u"221"_s),
        browse(u"Kontaktní osoby"_s, u"115"_s),
        browse(u"Faktury vydané"_s, u"29"_s),
        browse(u"Faktury přijaté"_s, u"134"_s),
        browse(u"Nabídkové sestavy"_s, u"27"_s),
        browse(u"Skladové karty"_s, u"SkladoveKarty"_s),
        special(u"Faktury po splatnosti"_s, u"501"_s),
        special(u"Hledání faktur"_s, u"502"_s),
        special(u"Aktivity organizace"_s, u"503"_s),
        DemoMainTreeRow{u"GetDatascopes"_s, u"Reporting"_s, u"{}"_s},
        DemoMainTreeRow{u"GetSystemParameters"_s, u"Systémové parametry"_s, u"{}"_s},
    };
}

QString Text(const ResultTable& table, int row, QStringView field) { return table.PlainText(row, table.FieldByName(field)); }

// A value that is missing or not a bool counts as false.
bool Flag(const ResultTable& table, int row, QStringView field)
{
    const FieldValue& v = table.value(row, table.FieldByName(field));
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

// A value that is not a TDateTime gives a null QDate.
QDate Date(const ResultTable& table, int row, QStringView field)
{
    const FieldValue& v = table.value(row, table.FieldByName(field));
    return std::holds_alternative<TDateTime>(v) ? std::get<TDateTime>(v).date() : QDate();
}

} // namespace

DemoErpData::DemoErpData(const DemoErpOptions& options) : m_options(options)
{
    // A negative row count is clamped to zero before IssuedInvoices receives it.
    m_options.rows = std::max(0, m_options.rows);
    m_pictures = MakeDemoPictures();
    m_users = MakeUsers();
    m_databases = {
        {u"DEMO_FIRMA"_s, u"Demo Firma s.r.o."_s, 1, false, {u"10"_s, u"20"_s}},
        {u"DEMO_SK"_s, u"Pobočka Slovensko"_s, 2, false, {u"30"_s}},
        {u"ARCHIV_2019"_s, u"Archiv 2019"_s, 3, true, {u"10"_s}},
    };
    m_mainTree = MakeMainTree();

    const quint32 seed = m_options.seed;
    using namespace DemoBrowses;
    m_browses.push_back(Organizations(seed, m_pictures));
    // The reference points to the table owned by the shared_ptr, not to the vector element. It
    // therefore stays valid when later push_back calls reallocate m_browses.
    const ResultTable& organizations = *m_browses.back().table;
    m_browses.push_back(Contacts(seed, organizations, m_pictures));
    const ResultTable& contacts = *m_browses.back().table;
    m_browses.push_back(Activities(seed, organizations, contacts));
    m_browses.push_back(Offers(seed, organizations));
    m_browses.push_back(IssuedInvoices(seed, m_options.rows, organizations));
    m_browses.push_back(ReceivedInvoices(seed, organizations, m_pictures));
    m_browses.push_back(DocumentsToApprove(seed, organizations, m_pictures));
    m_browses.push_back(MyAbsences(seed));
    m_browses.push_back(AbsencesToApprove(seed));
    m_browses.push_back(StockCards(seed));

    // Special browses and datascope browse nodes: fixed selections of the agenda browses.
    const QDate today = referenceDate();
    // Derived browses are gathered apart and appended only at the end, so each browse(...) lookup
    // in this block sees only the agenda browses. Each lookup is dereferenced unchecked, so its
    // name must be one built above.
    std::vector<DemoBrowse> derived;
    derived.push_back(Derived(*browse(u"29"_s), u"Filtr501"_s, u"Faktury po splatnosti"_s,
                              [&](const ResultTable& t, int r) {
                                  return Text(t, r, u"Stav") == u"S"_s;
                              }));
    // Keeps every organization record, because the predicate always returns true. It passes the
    // field names Nazev, ICO and Mesto as Derived's last argument, and serves as the pick-a-row
    // browse of special 503 and of graph 7.
    derived.push_back(Derived(*browse(u"1"_s), u"VyberOrganizace"_s, u"Výběr organizace"_s,
                              [](const ResultTable&, int) { return true; },
                              {u"Nazev"_s, u"ICO"_s, u"Mesto"_s}));
    derived.push_back(Derived(*browse(u"134"_s), u"Filtr601"_s, u"Neuhrazené faktury přijaté"_s,
                              [](const ResultTable& t, int r) { return !Flag(t, r, u"Uhrazeno"); }));
    derived.push_back(Derived(*browse(u"27"_s), u"Filtr602"_s, u"Nabídky ve hře"_s, [](const ResultTable& t, int r) {
        const QString state = Text(t, r, u"Stav");
        return state == u"R"_s || state == u"O"_s;
    }));
    // Maps a contact's IDOrganizace to a row of the organizations table by subtracting 1000: ID
    // 1000 is row 0, and ID 1012 is row 12. Out-of-range ids are rejected before Mesto is read.
    // std::get throws if the field does not hold a qint64.
    derived.push_back(Derived(*browse(u"115"_s), u"Filtr603"_s, u"Kontakty z Prahy"_s, [&](const ResultTable& t, int r) {
        const qint64 org = std::get<qint64>(t.value(r, t.FieldByName(u"IDOrganizace")));
        const int orgRow = int(org - 1000);
        return orgRow >= 0 && orgRow < organizations.RecordCount()
               && Text(organizations, orgRow, u"Mesto").startsWith(u"Praha"_s);
    }));
    // With referenceDate() at 2025-06-16, this keeps activities dated June 2025. A missing date
    // gives a null QDate, which never matches.
    derived.push_back(Derived(*browse(u"221"_s), u"Filtr604"_s, u"Aktivity tohoto měsíce"_s,
                              [&](const ResultTable& t, int r) {
                                  const QDate d = Date(t, r, u"Datum");
                                  return d.year() == today.year() && d.month() == today.month();
                              }));
    // Keeps organizations whose Obrat holds a double of at least 150,000,000. This matches the
    // threshold in the button description of tree node "1023".
    derived.push_back(Derived(*browse(u"1"_s), u"Filtr605"_s, u"Velcí odběratelé"_s, [](const ResultTable& t, int r) {
        const FieldValue& v = t.value(r, t.FieldByName(u"Obrat"));
        return std::holds_alternative<double>(v) && std::get<double>(v) >= 150'000'000.0;
    }));
    for (DemoBrowse& b : derived)
        m_browses.push_back(std::move(b));

    // Each entry gives idFilter, kind, the browse shown and, for a Question, the browse to pick
    // from. For example, 503 first asks for a row of VyberOrganizace and then shows activities
    // ("221"). Ids 601 to 605 are the filters the datascope browse nodes carry.
    m_specials = {
        {u"501"_s, DemoSpecialKind::Browse, u"Filtr501"_s, {}},
        {u"502"_s, DemoSpecialKind::Form, u"29"_s, {}},
        {u"503"_s, DemoSpecialKind::Question, u"221"_s, u"VyberOrganizace"_s},
        {u"601"_s, DemoSpecialKind::Browse, u"Filtr601"_s, {}},
        {u"602"_s, DemoSpecialKind::Browse, u"Filtr602"_s, {}},
        {u"603"_s, DemoSpecialKind::Browse, u"Filtr603"_s, {}},
        {u"604"_s, DemoSpecialKind::Browse, u"Filtr604"_s, {}},
        {u"605"_s, DemoSpecialKind::Browse, u"Filtr605"_s, {}},
    };

    // Each entry gives id, title, source browse, whether a question comes first, and the question
    // browse. The ids are what the tree's GraphNode calls pass, and only graph 7 asks for an
    // organization first.
    m_graphs = {
        {1, u"Tržby po měsících"_s, u"29"_s, false, {}},
        {2, u"Faktury podle stavu"_s, u"29"_s, false, {}},
        {3, u"Nejvýznamnější odběratelé"_s, u"29"_s, false, {}},
        {4, u"Aktivity podle typu"_s, u"221"_s, false, {}},
        {5, u"Nabídky podle stavu"_s, u"27"_s, false, {}},
        {6, u"Nepřítomnosti podle druhu"_s, u"tvw_VeskNepritomnostiSchval"_s, false, {}},
        {7, u"Tržby vybrané organizace"_s, u"29"_s, true, u"VyberOrganizace"_s},
        {8, u"Přijaté faktury po měsících"_s, u"134"_s, false, {}},
    };
    DemoDatascopeTree tree = MakeDatascopeTree();
    m_datascopes = std::move(tree.datascopes);
    m_nodes = std::move(tree.nodes);
}

// Returns the first user whose name matches regardless of case; the other lookups below compare
// exactly.
const DemoUser* DemoErpData::user(const QString& name) const
{
    for (const DemoUser& u : m_users) {
        if (u.name.compare(name, Qt::CaseInsensitive) == 0)
            return &u;
    }
    return nullptr;
}

const DemoDatabase* DemoErpData::database(const QString& sysName) const
{
    for (const DemoDatabase& d : m_databases) {
        if (d.sysName == sysName)
            return &d;
    }
    return nullptr;
}

const DemoBrowse* DemoErpData::browse(const QString& name) const
{
    for (const DemoBrowse& b : m_browses) {
        if (b.name == name)
            return &b;
    }
    return nullptr;
}

const DemoSpecialBrowse* DemoErpData::special(const QString& idFilter) const
{
    for (const DemoSpecialBrowse& s : m_specials) {
        if (s.idFilter == idFilter)
            return &s;
    }
    return nullptr;
}

const DemoDatascope* DemoErpData::datascope(const QString& id) const
{
    for (const DemoDatascope& d : m_datascopes) {
        if (d.id == id)
            return &d;
    }
    return nullptr;
}

const DemoDatascopeNode* DemoErpData::datascopeNode(const QString& id) const
{
    for (const DemoDatascopeNode& n : m_nodes) {
        if (n.id == id)
            return &n;
    }
    return nullptr;
}

// Returns pointers into m_nodes in vector order, or an empty vector for a leaf or an unknown id.
// The pointers stay valid for the life of this object, since m_nodes changes only in the
// constructor.
std::vector<const DemoDatascopeNode*> DemoErpData::children(const QString& parentId) const
{
    std::vector<const DemoDatascopeNode*> result;
    for (const DemoDatascopeNode& n : m_nodes) {
        if (n.parentId == parentId)
            result.push_back(&n);
    }
    return result;
}

const DemoGraph* DemoErpData::graph(int id) const
{
    for (const DemoGraph& g : m_graphs) {
        if (g.id == id)
            return &g;
    }
    return nullptr;
}

// The std::set removes duplicates and sorts, and 0 (no icon) is erased. With the shown data,
// databases give 1 to 3, datascopes 21 to 23 and nodes 31 to 36, so the result is
// [1,2,3,21,22,23,31,32,33,34,35,36].
std::vector<int> DemoErpData::iconIds() const
{
    std::set<int> ids;
    for (const DemoDatabase& d : m_databases)
        ids.insert(d.iconId);
    for (const DemoDatascope& d : m_datascopes)
        ids.insert(d.iconId);
    for (const DemoDatascopeNode& n : m_nodes) {
        ids.insert(n.buttonIconId);
        ids.insert(n.iconId);
    }
    ids.erase(0);
    return {ids.begin(), ids.end()};
}
