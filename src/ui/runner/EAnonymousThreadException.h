#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

// A failure that carried no message of its own (a thrown value that is no std::exception, or one with an empty
// text); its message is the name of the failure's type, so the user still sees something meaningful.
class EAnonymousThreadException final : public std::runtime_error
{
public:
    explicit EAnonymousThreadException(const QString& ATypeName) : std::runtime_error(ATypeName.toStdString()) {}

    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// The text a user is shown for a failure (the exception's UTF-8 message).
[[nodiscard]] QString FailureMessage(const std::exception& AFailure);

// The failure itself when it is a std::exception with a message; otherwise an EAnonymousThreadException naming
// its type. Never returns null for a non-null argument.
[[nodiscard]] std::exception_ptr NormalizeFailure(std::exception_ptr AFailure);
