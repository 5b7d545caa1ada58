#pragma once

#include "erp/DemoBrowseCache.h"
#include "erp/DemoErpData.h"
#include "erp/DemoRequest.h"
#include "erp/DemoSession.h"

#include <string>

// "GetBrowse", "GetBrowseSpecial" and "RefreshBrowse": the record limit, the preselect, the order, and the
// special browses that ask a question (a form or a transport browse) before they answer.
class DemoBrowseHandlers final
{
public:
    DemoBrowseHandlers(const DemoErpData& data, DemoBrowseCache& cache) : m_data(data), m_cache(cache) {}

    [[nodiscard]] AnswerText GetBrowse(DemoSession& session, const DemoRequest& request);
    [[nodiscard]] AnswerText RefreshBrowse(DemoSession& session, const DemoRequest& request);

private:
    struct Shown
    {
        AnswerText answer;
        bool ok = false;
    };
    // The answer to a browse request whose questions (if any) are answered.
    [[nodiscard]] Shown Show(DemoSession& session, const QString& method, const DemoBrowseRequest& request);
    [[nodiscard]] AnswerText Continue(DemoSession& session, const DemoRequest& request);
    [[nodiscard]] std::string Ask(DemoSession& session, const DemoRequest& request, const DemoSpecialBrowse& special,
                                  const DemoBrowseRequest& browseRequest);

    const DemoErpData& m_data;
    DemoBrowseCache& m_cache;
};
