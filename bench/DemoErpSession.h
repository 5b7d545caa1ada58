#pragma once

#include "erp/DemoErp.h"
#include "protocol/KorvexRequests.h"
#include "protocol/ResultTypes.h"

#include <QString>

#include <memory>

class JsonText;

// The demo ERP driven in-process, as the benchmarks that measure its big browse need it.
namespace DemoErpSession {

// The request as the demo ERP takes it from a transport.
[[nodiscard]] DemoRequest RequestOf(const QString& AHash, const KorvexRequest& ARequest);

// Signs in as the demo user and opens the demo database; returns the session's hash. Throws when refused.
[[nodiscard]] QString SignIn(DemoErp& AErp);

// Decodes an answer that must be a browse of ARows rows; throws otherwise.
[[nodiscard]] std::unique_ptr<TTarvikResultBrowse> DecodeBrowse(const JsonText& AJson, int ARows);

} // namespace DemoErpSession
