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

// The round buttons of the profile list's edit mode, which show a sign only: what a screen reader says of them.
enum class ProfileButton { New, Edit, Delete, Up, Down };
[[nodiscard]] QString ButtonName(int language, ProfileButton button);
[[nodiscard]] QString ButtonDescription(int language, ProfileButton button);
// The picture button beside the password: its name says what a press does now.
[[nodiscard]] QString ShowPasswordName(int language, bool shown);
[[nodiscard]] QString ShowPasswordDescription(int language);
} // namespace ProfileScreenTexts
