/*
 * Drives the demo ERP in-process for the benchmarks. RequestOf pairs a session hash with a Korvex
 * request in the form the ERP answers. SignIn uses it to log in and open the demo database, and
 * the hash it returns is what later RequestOf calls carry. DecodeBrowse checks that an answer
 * decodes to a browse with the expected number of rows.
 */
#include "DemoErpSession.h"

#include "protocol/JsonText.h"

#include <stdexcept>

namespace DemoErpSession {

DemoRequest RequestOf(const QString& AHash, const KorvexRequest& ARequest)
{
    DemoRequest demo;
    demo.hash = AHash;
    demo.method = ARequest.method;
    demo.parameters = ARequest.parameters;
    return demo;
}

QString SignIn(DemoErp& AErp)
{
    using namespace KorvexRequests;
    // The login goes with an empty hash because no session exists yet. Its text is decoded as a
    // string result, whose Result is the session hash.
    const AnswerText login =
        AErp.Answer(RequestOf(QString(), Login(QString(), QStringLiteral("novak"), QStringLiteral("demo"))));
    const auto hash = TTarvikResultString::CreateFromJSON(JsonText::copyOf(login.text()));
    if (!hash || hash->IsError || hash->Result.isEmpty())
        throw std::runtime_error("the demo ERP refuses the sign-in");
    const DeviceIdentity device{QString(), QStringLiteral("novak"), QStringLiteral("Linux"), QString(), QString()};
    (void)AErp.Answer(RequestOf(hash->Result, ChangeDatabase(QStringLiteral("DEMO_FIRMA"), device)));
    return hash->Result;
}

std::unique_ptr<TTarvikResultBrowse> DecodeBrowse(const JsonText& AJson, int ARows)
{
    auto browse = TTarvikResultBrowse::CreateFromJSON(AJson);
    // A failed decode, an error flag, a missing Result or QueryBrowse, or a row count other than
    // ARows all throw. A benchmark therefore never times a decode that lost rows.
    if (!browse || browse->IsError || !browse->Result || !browse->Result->QueryBrowse ||
        browse->Result->QueryBrowse->RecordCount() != ARows)
        throw std::runtime_error("the big browse does not decode to all its rows");
    return browse;
}

} // namespace DemoErpSession
