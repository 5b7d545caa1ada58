// The demo server with the demo ERP, apart from the server itself, so that a server with another handler (the
// tests' scripted one) does not bring the whole ERP into its program.
#include "erp/DemoErp.h"
#include "net/DemoServer.h"

DemoServer::DemoServer(DemoServerOptions options)
    : DemoServer(options, std::make_shared<DemoErp>(options.erp))
{
}
