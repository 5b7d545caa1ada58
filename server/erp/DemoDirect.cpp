/*
 * Runs the demo ERP in-process. The constructor signs in through the same "Login" request a client
 * would send, keeps the returned session hash and opens a database. Every later request is tagged
 * with that hash by requestOf before it reaches DemoErp::Answer. Browse builds on Answer to fetch
 * and decode one whole browse.
 */
#include "erp/DemoDirect.h"

#include "protocol/JsonText.h"
#include "protocol/ResultTypes.h"

#include <stdexcept>

namespace {

// Copies the method and parameters and attaches the session hash. The constructor passes an empty
// hash for Login, because no session exists yet.
DemoRequest requestOf(const QString& hash, const KorvexRequest& request)
{
    DemoRequest demo;
    demo.hash = hash;
    demo.method = request.method;
    demo.parameters = request.parameters;
    return demo;
}

} // namespace

DemoDirect::DemoDirect(const DemoErpOptions& AOptions, const QString& AUser, const QString& ADatabase)
    : m_erp(AOptions)
{
    using namespace KorvexRequests;
    const AnswerText login = m_erp.Answer(requestOf(QString(), Login(QString(), AUser, QStringLiteral("demo"))));
    const auto hash = TTarvikResultString::CreateFromJSON(JsonText::copyOf(login.text()));
    // Sign-in counts as refused when the answer does not decode, is marked as an error, or carries
    // an empty hash.
    if (!hash || hash->IsError || hash->Result.isEmpty())
        throw std::runtime_error("the demo ERP refuses the sign-in");
    m_hash = hash->Result;
    const DeviceIdentity device{QString(), AUser, QStringLiteral("Linux"), QString(), QString()};
    (void)m_erp.Answer(requestOf(m_hash, ChangeDatabase(ADatabase, device)));
}

AnswerText DemoDirect::Answer(const KorvexRequest& ARequest)
{
    return m_erp.Answer(requestOf(m_hash, ARequest));
}

std::unique_ptr<TTarvikResultBrowse> DemoDirect::Browse(const QString& ABrowseName)
{
    KorvexRequests::BrowseQuery query;
    query.browseName = ABrowseName;
    query.maxPocet = 1000000;
    const AnswerText answer = Answer(KorvexRequests::GetBrowse(query));
    auto browse = TTarvikResultBrowse::CreateFromJSON(JsonText::copyOf(answer.text()));
    if (!browse || browse->IsError || !browse->Result || !browse->Result->QueryBrowse)
        throw std::runtime_error("the demo ERP gives no rows for browse " + ABrowseName.toStdString());
    return browse;
}
