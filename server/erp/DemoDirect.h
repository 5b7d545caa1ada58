#pragma once

#include "erp/DemoErp.h"
#include "protocol/KorvexRequests.h"

#include <QString>

#include <memory>

class TTarvikResultBrowse;

// The demo ERP called in-process, without a transport: a signed-in session with a database open, for the
// benchmarks and tests that need real demo answers but no socket.
class DemoDirect final
{
public:
    // Signs in as AUser and opens ADatabase; fails with std::runtime_error when the ERP refuses.
    explicit DemoDirect(const DemoErpOptions& AOptions = {}, const QString& AUser = QStringLiteral("novak"),
                        const QString& ADatabase = QStringLiteral("DEMO_FIRMA"));

    [[nodiscard]] DemoErp& Erp() { return m_erp; }
    [[nodiscard]] const QString& Hash() const { return m_hash; }
    // The answer text of one request of the session.
    [[nodiscard]] AnswerText Answer(const KorvexRequest& ARequest);
    // The browse of this name decoded, with no record limit in the way; fails when it is not a browse with rows.
    [[nodiscard]] std::unique_ptr<TTarvikResultBrowse> Browse(const QString& ABrowseName);

private:
    DemoErp m_erp;
    QString m_hash;
};
