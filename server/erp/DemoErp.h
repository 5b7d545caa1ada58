#pragma once

#include "erp/DemoErpOptions.h"
#include "erp/DemoRequest.h"

#include <memory>
#include <string>

class DemoErpData;
class DemoSessions;
class DemoBrowseCache;

// The demo ERP behind both transports: sign-in, sessions, main tree, browses and datascopes are answered here;
// every other method goes to AnswerFeature (DemoFeatureHandlers.h). Thread-safe: calls of different sessions
// run in parallel, calls of one session one after another.
class DemoErp final : public KorvexRequestHandler
{
public:
    explicit DemoErp(const DemoErpOptions& options);
    ~DemoErp() override;
    DemoErp(const DemoErp&) = delete;
    DemoErp& operator=(const DemoErp&) = delete;

    [[nodiscard]] AnswerText Answer(const DemoRequest& request) override;

    [[nodiscard]] const DemoErpData& data() const { return *m_data; }
    // Sessions currently open (expired ones are dropped when the next call looks them up).
    [[nodiscard]] int sessionCount() const;

private:
    std::shared_ptr<const DemoErpData> m_data;
    std::unique_ptr<DemoSessions> m_sessions;
    std::unique_ptr<DemoBrowseCache> m_cache;
};
