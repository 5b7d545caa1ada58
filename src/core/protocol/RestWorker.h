#pragma once

#include "protocol/CertificatePolicy.h"
#include "protocol/JsonText.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The outcome of one HTTP exchange: the body, or the message of the failure.
struct RestOutcome
{
    PaddedBuffer body;
    std::optional<QString> failure;
};

// Runs HTTP exchanges on the transport's own thread, one at a time, and reports each outcome through a callback
// that the waiting caller provided.
class RestWorker final : public QObject
{
    Q_OBJECT
public:
    explicit RestWorker(std::shared_ptr<CertificatePolicy> policy);
    ~RestWorker() override;

    void setCertificatePolicy(std::shared_ptr<CertificatePolicy> policy) { m_policy = std::move(policy); }
    void post(const QNetworkRequest& request, const QByteArray& body, std::chrono::milliseconds timeout,
              std::function<void(RestOutcome)> done);

private:
    void send();
    // Follows a redirect by sending the same call to its new address; false when the reply is no redirect.
    bool followRedirect(QNetworkReply* reply);
    void onReadyRead();
    void onFinished();
    void onInactivity();
    void fail(const QString& message);

    std::shared_ptr<CertificatePolicy> m_policy;
    QNetworkAccessManager* m_network = nullptr;
    QTimer* m_inactivity = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::function<void(RestOutcome)> m_done;
    PaddedBuffer m_body;
    std::optional<QString> m_failure;
    std::chrono::milliseconds m_timeout{0};
    QNetworkRequest m_request;
    QByteArray m_requestBody;
    int m_redirects = 0;
};
