/*
 * GetBrowse reads the request parameters into a DemoBrowseRequest. It then either answers through
 * Show or, for a special filter that is not a plain browse, asks its question through Ask and
 * keeps it in session.pending. A request that names no browse but carries response data goes to
 * Continue, which rebuilds the request from the pending question and passes the client's reply to
 * Show. RefreshBrowse repeats session.lastBrowse, which each path sets only after Show succeeds.
 * Show uses m_cache only while the session has not changed the browse and no reply is attached.
 */
#include "erp/DemoBrowseHandlers.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoBrowseQuery.h"
#include "erp/DemoBrowseWriter.h"
#include "erp/DemoRequestParams.h"
#include "erp/DemoSpecialFilters.h"

using namespace Qt::StringLiterals;

namespace {

using DemoRequestParams::Text;

// Joins every request part that shapes a shared answer, with U+001F between the parts. The
// response data is left out because Show caches only answers that have none.
QString CacheKey(const QString& method, const DemoBrowseRequest& r)
{
    return QStringList{method, r.browseName, r.idFilter, r.orderBy, r.where, QString::number(r.maxPocet)}.join(u'\x1f');
}

} // namespace

DemoBrowseHandlers::Shown DemoBrowseHandlers::Show(DemoSession& session, const QString& method,
                                                   const DemoBrowseRequest& request)
{
    // A special filter names the browse it shows, so its browseName takes the place of the
    // request's.
    const DemoSpecialBrowse* special = request.idFilter.isEmpty() ? nullptr : m_data.special(request.idFilter);
    const DemoBrowse* browse = m_data.browse(special ? special->browseName : request.browseName);
    if (!browse)
        return {DemoAnswers::Error(method, u"Přehled „%1“ neexistuje."_s.arg(request.browseName)), false};
    // A shared answer depends only on the demo data and the request, so it may come from and go
    // into the cache. A session with its own changes, or a request carrying a reply, always gets a
    // freshly written answer.
    const bool shared = !session.hasChanges(browse->name) && request.answer.is_null();
    const QString key = CacheKey(method, request);
    if (shared) {
        if (auto cached = m_cache.find(key))
            return {AnswerText(std::move(cached)), true};
    }

    const std::shared_ptr<const ResultTable> table = session.table(m_data, browse->name);
    // The prepared search keys describe the unchanged demo table row by row, so they are used only
    // for shared answers.
    std::vector<int> rows = DemoBrowseQuery::MatchRows(*table, shared ? browse->searchKeys.get() : nullptr, request.where);
    std::vector<DemoBrowseQuery::OrderTerm> terms;
    // An OrderBy with an unknown column or direction fails the whole request before any filtering
    // or writing.
    if (const auto error = DemoBrowseQuery::ParseOrderBy(*table, request.orderBy, terms))
        return {DemoAnswers::Error(method, *error), false};

    DemoBrowse shown = *browse;
    bool truncate = false; // an answer to a form brings the first records rather than none
    // A form's reply filters the rows by the invoice search, and a question's reply keeps the
    // picked organisation's rows. Either filter may reject the reply with an error text.
    if (special && special->kind == DemoSpecialKind::Form) {
        if (const auto error = DemoSpecialFilters::ApplyInvoiceSearch(*table, request.answer, rows))
            return {DemoAnswers::Error(method, *error), false};
        shown.caption = u"Nalezené faktury"_s;
        truncate = true;
    } else if (special && special->kind == DemoSpecialKind::Question) {
        QString organization;
        if (const auto error = DemoSpecialFilters::ApplyPickedOrganization(m_data, *table, request.answer, rows, organization))
            return {DemoAnswers::Error(method, *error), false};
        shown.caption = u"Aktivity – %1"_s.arg(organization);
    }

    const int matching = int(rows.size());
    std::string answer;
    // Example: with MaxPocet 100 and 250 matching records, the answer carries only the count 250.
    // For a form's reply, the first 100 records in order are shown instead. MaxPocet 0 means no
    // limit.
    if (request.maxPocet > 0 && matching > request.maxPocet && !truncate) {
        // Too many records: only their count, so the client asks the user for a preselect.
        answer = WriteRecordCountAnswer(method, shown, matching);
    } else {
        // Prepared sort keys and row texts fit only the unchanged demo table. A request with a
        // reply still uses them, because its rows come from that same table.
        const bool prepared = !session.hasChanges(browse->name);
        DemoBrowseQuery::SortRows(*table, rows, terms, prepared ? browse->sortKeys.get() : nullptr);
        // The cut comes after sorting, so the first records in the requested order are kept. Only
        // a form's reply can reach this point with more rows than MaxPocet.
        if (request.maxPocet > 0 && int(rows.size()) > request.maxPocet)
            rows.resize(std::size_t(request.maxPocet));
        // The answer reports `matching`, not the number of rows left after the cut, as its record
        // count.
        answer = WriteBrowseAnswer(method, shown, *table, rows, matching, prepared ? browse->rowTexts.get() : nullptr);
    }
    if (shared) {
        // The same string is put into the cache and returned, through its shared pointer.
        auto stored = std::make_shared<const std::string>(std::move(answer));
        m_cache.insert(key, stored);
        return {AnswerText(std::move(stored)), true};
    }
    return {std::move(answer), true};
}

// Needs an open database. A MaxPocet that does not parse is an error, not "no limit".
AnswerText DemoBrowseHandlers::GetBrowse(DemoSession& session, const DemoRequest& request)
{
    if (session.databaseName.isEmpty())
        return DemoAnswers::Error(request.method, u"Není otevřena žádná databáze."_s);
    DemoBrowseRequest browseRequest;
    browseRequest.idFilter = Text(request, "IDFilter");
    browseRequest.browseName = Text(request, "BrowseName");
    // A request naming neither a browse nor a filter is taken as the reply to a pending question,
    // but only when it carries response data.
    if (browseRequest.idFilter.isEmpty() && browseRequest.browseName.isEmpty()) {
        if (DemoRequestParams::HasResponse(request))
            return Continue(session, request);
        return DemoAnswers::Error(request.method, u"Požadavek neurčuje přehled (BrowseName) ani filtr (IDFilter)."_s);
    }
    browseRequest.orderBy = Text(request, "OrderBy");
    browseRequest.where = Text(request, "Where");
    const QString max = Text(request, "MaxPocet");
    if (!max.isEmpty()) {
        const auto count = DemoRequestParams::Count(max);
        if (!count)
            return DemoAnswers::Error(request.method, u"Neplatný největší počet záznamů „%1“."_s.arg(max));
        browseRequest.maxPocet = *count;
    }
    // Any new browse request drops a question still waiting for its reply, so Continue refuses a
    // reply that arrives later.
    session.pending.reset();

    if (!browseRequest.idFilter.isEmpty()) {
        const DemoSpecialBrowse* special = m_data.special(browseRequest.idFilter);
        if (!special)
            return DemoAnswers::Error(request.method, u"Filtr „%1“ neexistuje."_s.arg(browseRequest.idFilter));
        browseRequest.browseName = special->browseName;
        // A form or a question is asked first; the browse itself is shown when the reply comes
        // back through Continue.
        if (special->kind != DemoSpecialKind::Browse)
            return Ask(session, request, *special, browseRequest);
    }
    Shown shown = Show(session, request.method, browseRequest);
    // lastBrowse keeps only requests that were shown, so RefreshBrowse never repeats a request
    // that failed.
    if (shown.ok)
        session.lastBrowse = browseRequest;
    return std::move(shown.answer);
}

// Stores the question together with the request's order, search text and limit, because the reply
// does not repeat them. It then sends either the invoice search form or the question browse as a
// transport-browse request.
std::string DemoBrowseHandlers::Ask(DemoSession& session, const DemoRequest& request, const DemoSpecialBrowse& special,
                                    const DemoBrowseRequest& browseRequest)
{
    DemoPendingQuestion question;
    question.method = request.method;
    question.key = special.idFilter;
    question.context = {{"OrderBy", browseRequest.orderBy.toStdString()},
                        {"Where", browseRequest.where.toStdString()},
                        {"MaxPocet", browseRequest.maxPocet}};
    session.pending = question;
    if (special.kind == DemoSpecialKind::Form)
        return DemoSpecialFilters::InvoiceSearchForm(request.method);
    const DemoBrowse* choices = m_data.browse(special.questionBrowseName);
    return DemoAnswers::BrowseOf(request.method, *choices, session.table(m_data, choices->name),
                                 TTarvikResultType::trtRequest);
}

AnswerText DemoBrowseHandlers::Continue(DemoSession& session, const DemoRequest& request)
{
    // Only a question asked by GetBrowse or GetBrowseSpecial can be answered here. Its filter is
    // looked up again by the key Ask stored.
    if (!session.pending || (session.pending->method != u"GetBrowse"_s && session.pending->method != u"GetBrowseSpecial"_s))
        return DemoAnswers::Error(request.method, u"Server na tuto odpověď nečeká: nejprve otevřete přehled."_s);
    const DemoSpecialBrowse* special = m_data.special(session.pending->key);
    if (!special)
        return DemoAnswers::Error(request.method, u"Filtr „%1“ neexistuje."_s.arg(session.pending->key));
    const auto& context = session.pending->context;
    DemoBrowseRequest browseRequest;
    browseRequest.idFilter = special->idFilter;
    browseRequest.browseName = special->browseName;
    browseRequest.orderBy = QString::fromStdString(context.value("OrderBy", std::string()));
    browseRequest.where = QString::fromStdString(context.value("Where", std::string()));
    browseRequest.maxPocet = context.value("MaxPocet", 0);
    // The reply's response data becomes the answer that Show filters by.
    browseRequest.answer = request.responseData;
    Shown shown = Show(session, request.method, browseRequest);
    // A reply that Show rejects leaves the question pending, so the client can answer it again.
    if (shown.ok) {
        session.pending.reset();
        session.lastBrowse = browseRequest;
    }
    return std::move(shown.answer);
}

// Repeats the last shown request, including any reply it carried, taking only the order from this
// request. An absent OrderBy clears the order.
AnswerText DemoBrowseHandlers::RefreshBrowse(DemoSession& session, const DemoRequest& request)
{
    if (!session.lastBrowse)
        return DemoAnswers::Error(request.method, u"Není otevřen žádný přehled, který by šel obnovit."_s);
    DemoBrowseRequest browseRequest = *session.lastBrowse;
    browseRequest.orderBy = Text(request, "OrderBy");
    Shown shown = Show(session, request.method, browseRequest);
    if (shown.ok)
        session.lastBrowse = browseRequest;
    return std::move(shown.answer);
}
