#pragma once

#include <QString>

#include <utility>

// The outcome of a file operation in the data folder: success, or the message the user is shown.
class StorageStatus final
{
public:
    [[nodiscard]] static StorageStatus Success() { return StorageStatus(QString()); }
    [[nodiscard]] static StorageStatus Failure(QString message) { return StorageStatus(std::move(message)); }

    [[nodiscard]] bool ok() const { return m_message.isEmpty(); }
    [[nodiscard]] explicit operator bool() const { return ok(); }
    // Empty on success.
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    explicit StorageStatus(QString message) : m_message(std::move(message)) {}

    QString m_message;
};
