/*
 * Turns the arguments after the program name into one of three results: the options to run with,
 * the usage text, or an error message. QCommandLineParser splits the line. Numeric options then
 * pass through readNumber, which checks each one against its range and stops at the first bad one.
 * Later checks reject empty values and combinations that cannot run together. The first problem
 * found is the one reported, and any option not given keeps its default from DemoServerOptions.
 */
#include "net/DemoServerArguments.h"

#include <QCommandLineParser>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr qint64 MaxRows = 1'000'000;
constexpr qint64 MaxLatencyMs = 60'000;
// One week, 604800 seconds.
constexpr qint64 MaxSessionTimeoutS = 7 * 24 * 3600;

// A whole number from `low` to `high` written in decimal digits, or nothing.
std::optional<qint64> number(const QString& text, qint64 low, qint64 high)
{
    // Only digits pass, so signs, spaces and an empty string are refused before conversion.
    // Leading zeros are accepted, so "0080" reads as 80.
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    // toLongLong clears ok when the digits exceed qint64, so a 25-digit value is refused instead
    // of wrapping. The bounds apply next: 70000 asked for a port (0 to 65535) gives nothing.
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

QString DemoServerUsageText()
{
    return QStringLiteral(
        "Usage: korvex-demo-server [options]\n"
        "\n"
        "A stand-in Korvex application server with a demo ERP, serving REST (HTTP or HTTPS) and TCP.\n"
        "It prints where it listens and serves until it is stopped (Ctrl+C, SIGTERM).\n"
        "\n"
        "Options:\n"
        "  --host HOST             address to listen on (default 127.0.0.1)\n"
        "  --rest-port PORT        REST port, 0 for any free one (default 8211)\n"
        "  --tcp-port PORT         TCP port, 0 for any free one (default 8212)\n"
        "  --tls-cert FILE         serve REST over HTTPS with this PEM certificate (chain) ...\n"
        "  --tls-key FILE          ... and this PEM private key\n"
        "  --tls-self-signed       serve REST over HTTPS with a certificate made at start\n"
        "  --seed N                seed of the demo data (default 1)\n"
        "  --rows N                records of the big browse of issued invoices (default 20000)\n"
        "  --latency MS            wait this long before answering each request (default 0)\n"
        "  --session-timeout S     a session unused this long must sign in again (default 1800)\n"
        "  --user-info-version V   the \"Version\" row of GetUserInfo (default 1)\n"
        "  --log FILE              append one JSON line per request to FILE\n"
        "  -h, --help              print this text\n");
}

DemoServerArguments ParseDemoServerArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Single-dash words are read as long names, so -host means --host, and -h matches because h is
    // one of the help option's names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption host(QStringLiteral("host"), {}, QStringLiteral("HOST"));
    const QCommandLineOption restPort(QStringLiteral("rest-port"), {}, QStringLiteral("PORT"));
    const QCommandLineOption tcpPort(QStringLiteral("tcp-port"), {}, QStringLiteral("PORT"));
    const QCommandLineOption tlsCert(QStringLiteral("tls-cert"), {}, QStringLiteral("FILE"));
    const QCommandLineOption tlsKey(QStringLiteral("tls-key"), {}, QStringLiteral("FILE"));
    const QCommandLineOption selfSigned(QStringLiteral("tls-self-signed"));
    const QCommandLineOption seed(QStringLiteral("seed"), {}, QStringLiteral("N"));
    const QCommandLineOption rows(QStringLiteral("rows"), {}, QStringLiteral("N"));
    const QCommandLineOption latency(QStringLiteral("latency"), {}, QStringLiteral("MS"));
    const QCommandLineOption sessionTimeout(QStringLiteral("session-timeout"), {}, QStringLiteral("S"));
    const QCommandLineOption userInfoVersion(QStringLiteral("user-info-version"), {}, QStringLiteral("V"));
    const QCommandLineOption log(QStringLiteral("log"), {}, QStringLiteral("FILE"));
    parser.addOptions({help, host, restPort, tcpPort, tlsCert, tlsKey, selfSigned, seed, rows, latency,
                       sessionTimeout, userInfoVersion, log});

    // The parser expects a program name first, so one is put in front. parse() fails on unknown
    // options and on options that lack their value.
    if (!parser.parse(QStringList{QStringLiteral("korvex-demo-server")} + arguments))
        return DemoServerArgumentError{parser.errorText()};
    // Help wins over every other option, even over values that would be refused, as long as the
    // line parses.
    if (parser.isSet(help))
        return DemoServerUsage{DemoServerUsageText()};
    if (!parser.positionalArguments().isEmpty())
        return DemoServerArgumentError{
            QStringLiteral("Unexpected argument \"%1\".").arg(parser.positionalArguments().front())};
    // optionNames() lists each occurrence as written, so "--seed 1 --seed 2" is refused rather
    // than letting one value win.
    for (const QString& name : parser.optionNames()) {
        if (parser.optionNames().count(name) > 1)
            return DemoServerArgumentError{QStringLiteral("--%1 is given more than once.").arg(name)};
    }

    DemoServerOptions options;
    // Holds the first failing number. Once it is set, readNumber does nothing, so later options
    // are not examined.
    std::optional<DemoServerArgumentError> error;
    // Reads an option's number into `apply` when the option is given.
    const auto readNumber = [&](const QCommandLineOption& option, qint64 low, qint64 high,
                                const std::function<void(qint64)>& apply) {
        if (error || !parser.isSet(option))
            return;
        const QString text = parser.value(option);
        if (const auto value = number(text, low, high))
            apply(*value);
        else
            error = DemoServerArgumentError{QStringLiteral("--%1 must be a number from %2 to %3, not \"%4\".")
                                                .arg(option.names().front())
                                                .arg(low)
                                                .arg(high)
                                                .arg(text)};
    };
    // Each value is range-checked before the narrowing cast, so no cast can wrap. A seed may use
    // the whole unsigned 32-bit range.
    readNumber(restPort, 0, 65535, [&](qint64 v) { options.restPort = quint16(v); });
    readNumber(tcpPort, 0, 65535, [&](qint64 v) { options.tcpPort = quint16(v); });
    readNumber(seed, 0, 4294967295LL, [&](qint64 v) { options.erp.seed = quint32(v); });
    readNumber(rows, 0, MaxRows, [&](qint64 v) { options.erp.rows = int(v); });
    readNumber(latency, 0, MaxLatencyMs, [&](qint64 v) { options.latency = std::chrono::milliseconds(v); });
    // Unlike the other numbers, a session timeout of 0 is refused.
    readNumber(sessionTimeout, 1, MaxSessionTimeoutS,
               [&](qint64 v) { options.erp.sessionTimeout = std::chrono::seconds(v); });
    if (error)
        return *error;

    if (parser.isSet(host)) {
        // Whitespace is trimmed first, so a host of only spaces counts as empty and is refused.
        options.host = parser.value(host).trimmed();
        if (options.host.isEmpty())
            return DemoServerArgumentError{QStringLiteral("--host must not be empty.")};
    }
    // Taken as written, with no check; an empty value is kept.
    if (parser.isSet(userInfoVersion))
        options.erp.userInfoVersion = parser.value(userInfoVersion);
    if (parser.isSet(log)) {
        options.logFile = parser.value(log);
        if (options.logFile.isEmpty())
            return DemoServerArgumentError{QStringLiteral("--log needs a file name.")};
    }
    // Read even when TLS is off: value() gives an empty string for an option not given, so the
    // file names then stay empty.
    options.tlsCertFile = parser.value(tlsCert);
    options.tlsKeyFile = parser.value(tlsKey);
    options.tlsSelfSigned = parser.isSet(selfSigned);
    // The TLS checks run in order: one of the pair given alone, then empty file names, then the
    // pair together with --tls-self-signed.
    if (parser.isSet(tlsCert) != parser.isSet(tlsKey))
        return DemoServerArgumentError{QStringLiteral("--tls-cert and --tls-key go together.")};
    if (parser.isSet(tlsCert) && (options.tlsCertFile.isEmpty() || options.tlsKeyFile.isEmpty()))
        return DemoServerArgumentError{QStringLiteral("--tls-cert and --tls-key need file names.")};
    if (options.tlsSelfSigned && parser.isSet(tlsCert))
        return DemoServerArgumentError{
            QStringLiteral("--tls-self-signed cannot be used with --tls-cert and --tls-key.")};
    // Both ports at 0 pass, since each listener then gets its own free port. Equal nonzero ports,
    // such as 9000 and 9000, are refused.
    if (options.restPort != 0 && options.restPort == options.tcpPort)
        return DemoServerArgumentError{QStringLiteral("--rest-port and --tcp-port must differ.")};
    return options;
}
