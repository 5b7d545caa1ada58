/*
 * Runs one korvex-call invocation. KorvexCallMain parses the arguments and prints the usage text
 * on a usage error or --help. Otherwise RunKorvexCall gets a TTarvikResult, either by decoding a
 * saved file or by calling the server. It prints that result as text or JSON to out, then saves a
 * stream answer when --out is given. Each failure goes to err as a "korvex-call: " line. The run
 * ends with ExitAnswer, ExitErrorAnswer for an answer marked IsError, or ExitFailure for any other
 * failure.
 */
#include "CallRunner.h"

#include "AnswerFile.h"
#include "JsonReport.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"
#include "StreamSaver.h"
#include "TextReport.h"

#include <ostream>

namespace {

void writeUtf8(std::ostream& stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    stream.write(bytes.constData(), bytes.size());
}

// An empty message is replaced, so the err line never holds only the prefix.
void fail(std::ostream& err, const QString& message)
{
    writeUtf8(err,
              QStringLiteral("korvex-call: %1\n")
                  .arg(message.isEmpty() ? QStringLiteral("the call failed without a message") : message));
}

std::unique_ptr<TTarvikResult> decodeFile(const QString& path)
{
    return KorvexConnection::ResultFromAnswer(KorvexConnection::AnswerFromReply(ReadAnswerFile(path)));
}

// A connection passed in by the caller is configured in place and keeps these settings afterwards.
// Otherwise one is made here and lives only for this call. Timeout and deadline are set only when
// given, so the connection's defaults stay in force otherwise.
std::unique_ptr<TTarvikResult> callServer(const CallOptions& options, KorvexConnection* given)
{
    std::unique_ptr<KorvexConnection> own;
    if (given == nullptr)
        own = std::make_unique<KorvexConnection>();
    KorvexConnection& connection = given != nullptr ? *given : *own;
    connection.LoginProtocol = options.protocol;
    connection.LoginHTTP = options.https ? QStringLiteral("HTTPS") : QStringLiteral("HTTP");
    connection.LoginHost = options.host;
    connection.LoginPort = options.port;
    if (options.timeout)
        connection.setTimeout(*options.timeout);
    if (options.deadline)
        connection.setCallDeadline(*options.deadline);
    return connection.KorvexExecuteResult(options.hash, options.method, options.parameters,
                                          options.responseData);
}

// Saves the bytes of a stream answer; an answer of another kind has none, which is a failure when asked for.
std::optional<QString> saveOut(const QString& path, const TTarvikResult& result)
{
    // Only a TTarvikResultStream carries bytes to save. Any other kind returns a message naming
    // its DataType.
    const auto* stream = dynamic_cast<const TTarvikResultStream*>(&result);
    if (stream == nullptr)
        return QStringLiteral("the answer is %1, not a stream; nothing was saved to %2")
            .arg(DataTypeName(result.DataType), path);
    return SaveStream(path, stream->Result);
}

} // namespace

int RunKorvexCall(const CallOptions& options, std::ostream& out, std::ostream& err,
                  KorvexConnection* connection)
{
    std::unique_ptr<TTarvikResult> result;
    try {
        // KorvexError and every other std::exception are caught, so a failure while reading,
        // decoding or calling ends as ExitFailure with its message on err.
        result = options.decoding() ? decodeFile(options.decodeFile) : callServer(options, connection);
    } catch (const KorvexError& error) {
        fail(err, error.message());
        return ExitFailure;
    } catch (const std::exception& error) {
        fail(err, QString::fromUtf8(error.what()));
        return ExitFailure;
    }
    if (result == nullptr) {
        fail(err, QStringLiteral("the answer decoded to nothing"));
        return ExitFailure;
    }

    if (options.json) {
        std::string report = JsonReport(*result);
        report.push_back('\n');
        out.write(report.data(), std::streamsize(report.size()));
    } else {
        const QByteArray report = TextReport(*result);
        out.write(report.constData(), report.size());
    }
    // The report is flushed before any later line goes to err, so it is complete even when saving
    // fails afterwards.
    out.flush();

    // An answer with IsError has already been printed. --out is not attempted for it, and the exit
    // code stays ExitErrorAnswer even though a line goes to err.
    if (result->IsError) {
        if (!options.outFile.isEmpty())
            fail(err,
                 QStringLiteral("the answer reports an error; nothing was saved to %1").arg(options.outFile));
        return ExitErrorAnswer;
    }
    if (!options.outFile.isEmpty()) {
        if (const auto error = saveOut(options.outFile, *result)) {
            fail(err, *error);
            return ExitFailure;
        }
    }
    return ExitAnswer;
}

int KorvexCallMain(const QStringList& arguments, std::ostream& out, std::ostream& err)
{
    const ParsedArguments parsed = ParseCallArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        // The reason comes first, then a blank line, then the full usage text, all on err.
        writeUtf8(err, QStringLiteral("korvex-call: %1\n\n").arg(usage->message) + CallUsageText());
        return ExitFailure;
    }
    const auto& options = std::get<CallOptions>(parsed);
    if (options.help) {
        writeUtf8(out, CallUsageText());
        return ExitAnswer;
    }
    return RunKorvexCall(options, out, err);
}
