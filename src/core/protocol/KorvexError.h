#pragma once

#include <QString>

#include <stdexcept>

// A failure of a server call or of decoding its answer, carrying the text the user is shown and what kind of
// failure it is: a call the user abandoned is no fault of the server, and a screen treats it differently.
class KorvexError final : public std::runtime_error
{
public:
    enum class Kind {
        Failure,   // the server, the network or the answer failed the call
        Cancelled, // the call was abandoned on request before its answer came
    };

    explicit KorvexError(const QString& message, Kind kind = Kind::Failure)
        : std::runtime_error(message.toStdString()), m_kind(kind)
    {
    }

    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool cancelled() const { return m_kind == Kind::Cancelled; }

private:
    Kind m_kind;
};
