/*
 * Dispatches each demo request by method name to the handler modules. Login runs without a
 * session. Every other method first needs a live session found by its hash, then runs under that
 * session's mutex, so requests of one session queue while those of other sessions proceed. Browse
 * methods share one byte-limited cache, and the navigation methods also need an open database.
 * Anything else goes to AnswerFeature, and an unknown method or a thrown exception becomes an
 * error answer instead of escaping.
 */
#include "erp/DemoErp.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoBrowseCache.h"
#include "erp/DemoBrowseHandlers.h"
#include "erp/DemoErpData.h"
#include "erp/DemoFeatureHandlers.h"
#include "erp/DemoNavigation.h"
#include "erp/DemoSessions.h"
#include "erp/DemoSignIn.h"

#include "ServerLogging.h"

#include <exception>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Enough for a few orders of the big browse; older answers are written again when asked for.
constexpr std::size_t BrowseCacheBytes = std::size_t(160) << 20;

// These methods answer a missing session with DemoAnswers::BrowseRelogin instead of the generic
// relogin error the other methods get.
bool ExpectsBrowse(const QString& method)
{
    return method == u"GetBrowse"_s || method == u"GetBrowseSpecial"_s || method == u"RefreshBrowse"_s;
}

} // namespace

DemoErp::DemoErp(const DemoErpOptions& options)
    : m_data(std::make_shared<const DemoErpData>(options)),
      m_sessions(std::make_unique<DemoSessions>(options.sessionTimeout)),
      m_cache(std::make_unique<DemoBrowseCache>(BrowseCacheBytes))
{
}

DemoErp::~DemoErp() = default;

int DemoErp::sessionCount() const { return m_sessions->count(); }

AnswerText DemoErp::Answer(const DemoRequest& request)
{
    const QString& method = request.method;
    try {
        if (method == u"Login"_s)
            return DemoSignIn::Login(*m_data, *m_sessions, request);

        const std::shared_ptr<DemoSession> session = m_sessions->find(request.hash);
        if (!session) {
            if (ExpectsBrowse(method))
                return DemoAnswers::BrowseRelogin(method);
            return DemoAnswers::Error(method, u"Relace vypršela nebo neexistuje. Přihlaste se prosím znovu."_s,
                                      TTarvikResultType::trtRelogin);
        }
        // The lock is held until Answer returns, so it also covers closing the session on Logout
        // or after a feature handler asks for it.
        std::lock_guard lock(session->mutex());
        if (method == u"Logout"_s) {
            m_sessions->close(session->hash);
            return DemoAnswers::Boolean(method, true);
        }
        if (method == u"GetDatabases"_s)
            return DemoSignIn::GetDatabases(*m_data, *session, request);
        if (method == u"ChangeDatabase"_s)
            return DemoSignIn::ChangeDatabase(*m_data, *session, request);
        if (method == u"GetUserInfo"_s)
            return DemoSignIn::GetUserInfo(*m_data, *session, request);
        if (method == u"GetTranslatedText"_s)
            return DemoSignIn::GetTranslatedText(*session, request);

        DemoBrowseHandlers browses(*m_data, *m_cache);
        if (method == u"GetBrowse"_s || method == u"GetBrowseSpecial"_s)
            return browses.GetBrowse(*session, request);
        if (method == u"RefreshBrowse"_s)
            return browses.RefreshBrowse(*session, request);

        // These four methods return an error while the session's databaseName is empty. All other
        // methods run without an open database.
        const bool needsDatabase = method == u"GetMainTree"_s || method == u"GetDatascopes"_s
                                   || method == u"GetDatascope"_s || method == u"GetDatascopeTreeNode"_s;
        if (needsDatabase && session->databaseName.isEmpty())
            return DemoAnswers::Error(method, u"Není otevřena žádná databáze."_s);
        if (method == u"GetMainTree"_s)
            return DemoNavigation::GetMainTree(*m_data, *session, request);
        if (method == u"GetDatascopes"_s)
            return DemoNavigation::GetDatascopes(*m_data, *session, request);
        if (method == u"GetDatascope"_s)
            return DemoNavigation::GetDatascope(*m_data, *session, request);
        if (method == u"GetDatascopeTreeNode"_s)
            return DemoNavigation::GetDatascopeTreeNode(*m_data, *session, request);

        // A feature handler may set endRequested. The session is then closed after its answer is
        // built, still under the session's lock, and the answer is returned anyway.
        if (auto answer = AnswerFeature(*session, *m_data, request)) {
            if (session->endRequested)
                m_sessions->close(session->hash);
            return std::move(*answer);
        }
        return DemoAnswers::Error(method, u"Neznámá metoda „%1“."_s.arg(method));
    } catch (const std::exception& e) {
        qCWarning(lcDemoErp) << "request" << method << "failed:" << e.what();
        return DemoAnswers::Error(method, u"Vnitřní chyba serveru: %1"_s.arg(QString::fromUtf8(e.what())));
    }
}
