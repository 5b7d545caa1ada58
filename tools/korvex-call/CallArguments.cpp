/*
 * Turns korvex-call's arguments into CallOptions or a UsageError. A first pass only looks for
 * --help or -h before any "--". A second pass splits the arguments into options and positionals.
 * Each option is looked up in Options and applied by applyValue, and a bitset indexed by Option
 * rejects repeats. After that pass, --decode mode forbids the call-only options and all
 * positionals. Call mode instead requires --host and --port and hands the positionals to
 * applyPositional.
 */
#include "CallArguments.h"

#include <array>
#include <bitset>

namespace {

enum class Option
{
    Protocol,
    Https,
    Host,
    Port,
    Hash,
    Timeout,
    Deadline,
    Decode,
    Json,
    Out
};

// An option of the command line: how it is written and whether a value follows it.
struct KnownOption
{
    QStringView name;
    Option option;
    bool takesValue;
};

// The bitset in ParseCallArguments is sized by this array and indexed by Option's value, and
// nameOf searches it. So each enumerator needs exactly one entry here, and the array's size must
// match the enum's count.
constexpr std::array<KnownOption, 10> Options{{
    {u"--protocol", Option::Protocol, true},
    {u"--https", Option::Https, false},
    {u"--host", Option::Host, true},
    {u"--port", Option::Port, true},
    {u"--hash", Option::Hash, true},
    {u"--timeout", Option::Timeout, true},
    {u"--deadline", Option::Deadline, true},
    {u"--decode", Option::Decode, true},
    {u"--json", Option::Json, false},
    {u"--out", Option::Out, true},
}};

// The options that only make sense when calling a server.
constexpr std::array<Option, 7> CallOnly{Option::Protocol, Option::Https,   Option::Host,    Option::Port,
                                         Option::Hash,     Option::Timeout, Option::Deadline};

// 24 hours in milliseconds (86,400,000): the largest value accepted for --timeout or --deadline.
constexpr qint64 MaxTimeoutMs = 24LL * 60 * 60 * 1000;

// This is an exact, case-sensitive match. A form like "--port=80" must be split at '=' before it
// is looked up.
const KnownOption* findOption(QStringView name)
{
    for (const KnownOption& known : Options) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

// Returns an empty view for an option with no entry in Options.
QStringView nameOf(Option option)
{
    for (const KnownOption& known : Options) {
        if (known.option == option)
            return known.name;
    }
    return {};
}

UsageError usage(const QString& message)
{
    return UsageError{message};
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what a reader needs.
QString parseErrorText(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    // Checking close > 0 also covers indexOf returning -1. A message without the bracketed prefix
    // is kept whole.
    const qsizetype close = text.indexOf(QStringLiteral("] "));
    if (text.startsWith(u'[') && close > 0)
        text = text.mid(close + 2);
    return text;
}

// Returns the parsed value, or a usage error that names `what`. Only parse errors are caught here.
std::variant<ordered_json, UsageError> parseJson(const QString& text, QStringView what)
{
    try {
        return ordered_json::parse(text.toStdString());
    } catch (const ordered_json::parse_error& error) {
        return usage(QStringLiteral("%1 is not valid JSON: %2").arg(what, parseErrorText(error)));
    }
}

std::optional<UsageError> applyValue(CallOptions& options, Option option, const QString& value)
{
    switch (option) {
    case Option::Protocol: {
        // The match is case-insensitive, so "TCP" and "Tcp" both select tlpDataSnap.
        const QString protocol = value.toLower();
        if (protocol == u"rest")
            options.protocol = TTALNLoginProtocol::tlpRest;
        else if (protocol == u"tcp")
            options.protocol = TTALNLoginProtocol::tlpDataSnap;
        else
            return usage(QStringLiteral("--protocol must be rest or tcp, not \"%1\"").arg(value));
        return std::nullopt;
    }
    case Option::Host:
        // A host made only of blanks is refused, but an accepted host is stored untrimmed.
        if (value.trimmed().isEmpty())
            return usage(QStringLiteral("--host must not be empty"));
        options.host = value;
        return std::nullopt;
    case Option::Port: {
        bool ok = false;
        const uint port = value.toUInt(&ok);
        // An empty value fails toUInt, so front() is reached only for non-empty text. The digit
        // test rejects text that toUInt would still accept, such as a leading sign or blank.
        if (!ok || port < 1 || port > 65535 || !value.front().isDigit())
            return usage(QStringLiteral("--port must be a number from 1 to 65535, not \"%1\"").arg(value));
        // Storing the number rather than the text normalises the port, e.g. "0080" to "80".
        options.port = QString::number(port);
        return std::nullopt;
    }
    case Option::Hash:
        options.hash = value;
        return std::nullopt;
    case Option::Timeout:
    case Option::Deadline: {
        bool ok = false;
        const qint64 ms = value.toLongLong(&ok);
        if (!ok || ms < 1 || ms > MaxTimeoutMs || value.isEmpty() || !value.front().isDigit())
            return usage(QStringLiteral("%1 must be a number of milliseconds from 1 to %2, not \"%3\"")
                             .arg(nameOf(option))
                             .arg(MaxTimeoutMs)
                             .arg(value));
        (option == Option::Timeout ? options.timeout : options.deadline) = std::chrono::milliseconds(ms);
        return std::nullopt;
    }
    case Option::Decode:
        if (value.isEmpty())
            return usage(QStringLiteral("--decode needs a file name"));
        options.decodeFile = value;
        return std::nullopt;
    case Option::Out:
        if (value.isEmpty())
            return usage(QStringLiteral("--out needs a file name"));
        options.outFile = value;
        return std::nullopt;
    // For flags, the caller passes an empty value, and it is not read.
    case Option::Https:
        options.https = true;
        return std::nullopt;
    case Option::Json:
        options.json = true;
        return std::nullopt;
    }
    // Reached only for a value outside the enum, since every case returns.
    return std::nullopt;
}

// The positionals are METHOD, then an optional PARAMS_JSON that must be an object, then an
// optional RESPONSE_JSON of any JSON type. A fourth positional is reported by its text.
std::optional<UsageError> applyPositional(CallOptions& options, const QStringList& positional)
{
    if (positional.isEmpty())
        return usage(QStringLiteral("METHOD is missing"));
    if (positional.size() > 3)
        return usage(QStringLiteral("unexpected argument \"%1\" after RESPONSE_JSON").arg(positional[3]));
    options.method = positional[0];
    // The method is stored before this check, but the error return means the options are not used.
    if (options.method.trimmed().isEmpty())
        return usage(QStringLiteral("METHOD must not be empty"));
    if (positional.size() > 1) {
        auto parameters = parseJson(positional[1], u"PARAMS_JSON");
        if (auto* error = std::get_if<UsageError>(&parameters))
            return *error;
        if (!std::get<ordered_json>(parameters).is_object())
            return usage(QStringLiteral("PARAMS_JSON must be a JSON object, e.g. {\"Version\":\"1.0\"}"));
        options.parameters = std::move(std::get<ordered_json>(parameters));
    }
    if (positional.size() > 2) {
        auto response = parseJson(positional[2], u"RESPONSE_JSON");
        if (auto* error = std::get_if<UsageError>(&response))
            return *error;
        options.responseData = std::move(std::get<ordered_json>(response));
    }
    return std::nullopt;
}

} // namespace

ParsedArguments ParseCallArguments(const QStringList& arguments)
{
    CallOptions options;
    for (const QString& argument : arguments) {
        // A "--help" after "--" is a positional, e.g. a METHOD, so the scan stops at "--".
        if (argument == u"--")
            break;
        if (argument == u"--help" || argument == u"-h") {
            options.help = true;
            // Help wins at once, so other mistakes on the same line are not reported.
            return options;
        }
    }

    QStringList positional;
    std::bitset<Options.size()> given;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" and anything after "--" are positionals. Positionals may sit between options.
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            positional.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }

        QString name = argument;
        std::optional<QString> inlineValue;
        const qsizetype equals = argument.indexOf(u'=');
        // Requiring equals > 2 means "--=x" keeps its whole text as the name and fails as an
        // unknown option.
        if (argument.startsWith(u"--") && equals > 2) {
            name = argument.left(equals);
            inlineValue = argument.mid(equals + 1);
        }
        const KnownOption* known = findOption(name);
        if (known == nullptr)
            return usage(QStringLiteral("unknown option %1").arg(name));
        // Both the inline and the separate form mark the same bit, so "--port 1 --port=2" fails
        // here.
        if (given.test(std::size_t(known->option)))
            return usage(QStringLiteral("%1 is given more than once").arg(name));
        given.set(std::size_t(known->option));

        QString value;
        if (known->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QStringLiteral("--"))) {
                value = arguments[++i];
            } else {
                return usage(QStringLiteral("%1 needs a value").arg(name));
            }
        } else if (inlineValue) {
            return usage(QStringLiteral("%1 takes no value").arg(name));
        }
        if (auto error = applyValue(options, known->option, value))
            return *error;
    }

    // The checks run only after all options are read, so option order does not matter: "--port 80
    // --decode f" fails naming --port.
    if (options.decoding()) {
        for (Option option : CallOnly) {
            if (given.test(std::size_t(option))) {
                return usage(QStringLiteral("%1 cannot be used with --decode, which reads a saved answer")
                                 .arg(nameOf(option)));
            }
        }
        if (!positional.isEmpty())
            return usage(QStringLiteral("--decode takes no METHOD or JSON arguments (got \"%1\")")
                             .arg(positional.front()));
        return options;
    }

    if (options.host.isEmpty())
        return usage(QStringLiteral("--host is missing"));
    if (options.port.isEmpty())
        return usage(QStringLiteral("--port is missing"));
    // This check also runs after the loop, so "--https --protocol rest" passes in either order.
    if (options.https && options.protocol != TTALNLoginProtocol::tlpRest)
        return usage(QStringLiteral("--https applies to the REST protocol only"));
    if (auto error = applyPositional(options, positional))
        return *error;
    return options;
}

QString CallUsageText()
{
    return QStringLiteral(
        "Usage:\n"
        "  korvex-call [--protocol rest|tcp] [--https] --host HOST --port PORT [--hash HASH]\n"
        "              [--timeout MS] [--deadline MS] [--json] [--out FILE]\n"
        "              METHOD [PARAMS_JSON [RESPONSE_JSON]]\n"
        "  korvex-call --decode FILE [--json] [--out FILE]\n"
        "  korvex-call --help\n"
        "\n"
        "Sends one request to a Korvex application server and prints the decoded answer,\n"
        "or decodes a saved reply body without a network.\n"
        "\n"
        "Options:\n"
        "  --protocol rest|tcp  transport: REST over HTTP or HTTPS (default), or TCP\n"
        "  --https              REST over HTTPS; any server certificate is accepted\n"
        "  --host HOST          server host name or address\n"
        "  --port PORT          server port\n"
        "  --hash HASH          session hash sent with the call (default: empty)\n"
        "  --timeout MS         idle time-out: the longest the call may go without a byte\n"
        "                       moving, in milliseconds (default: 60000)\n"
        "  --deadline MS        the longest the whole call may take, in milliseconds\n"
        "                       (default: 600000, ten minutes)\n"
        "  --decode FILE        decode a saved reply body {\"result\": [...]} instead of calling\n"
        "  --json               print one JSON object instead of text\n"
        "  --out FILE           save the bytes of a stream answer to FILE\n"
        "  -h, --help           print this text\n"
        "\n"
        "PARAMS_JSON is the request's parameter object, e.g. '{\"Version\":\"1.0\"}', sent with its\n"
        "members in the order given; RESPONSE_JSON is the answer to a server question. Both are\n"
        "sent as {} when left out. Use -- before METHOD if it begins with a dash.\n"
        "\n"
        "Exit status: 0 for an answer without IsError, 1 for an answer with IsError, 2 when the\n"
        "call, the decoding, saving --out or the command line fails.\n");
}
