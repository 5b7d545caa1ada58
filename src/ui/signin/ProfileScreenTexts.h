#pragma once

#include <QString>

// Texts of the profile screen that the dictionary's built-in table does not hold, in the three interface
// languages (index 0 Czech, 1 Slovak, 2 English, as the language choice orders them).
namespace ProfileScreenTexts {
[[nodiscard]] QString ForgetCertificate(int language);
// server is "host:port".
[[nodiscard]] QString ForgetCertificateQuestion(int language, const QString& server);
[[nodiscard]] QString CertificateForgotten(int language, const QString& server);
[[nodiscard]] QString NoServerToForget(int language);
} // namespace ProfileScreenTexts
