#pragma once

#include <QString>

#include <stdexcept>

// A failure of a server call or of decoding its answer, carrying the text the user is shown.
class KorvexError final : public std::runtime_error
{
public:
    explicit KorvexError(const QString& message) : std::runtime_error(message.toStdString()) {}

    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};
