#pragma once

#include <QString>
#include <QStringList>

// The support request as a mail draft: recipient, subject and body composed from the request screen, and the
// desktop's mail program (xdg-email) that takes the draft with the about picture attached.
struct TRequestMail
{
    QString Recipient;
    QString Subject;
    QString Body;
    QString Attachment; // the full path of the picture

    // The body: "Contact: …\r\nRequest: …\r\nNote: …\r\n\r\nSent from TARVIK Lens."
    [[nodiscard]] static QString ComposeBody(const QString& AContact, const QString& ARequestType,
                                             const QString& ANote);
    // The arguments of xdg-email for this draft; an empty recipient is left out, so the user fills it in.
    [[nodiscard]] QStringList MailProgramArguments() const;
    // The desktop's mail program.
    static inline const QString MailProgram = QStringLiteral("xdg-email");
    // Shown when there is no mail program, or it refuses the draft.
    static inline const QString NoMailProgram = QStringLiteral("Outlook není k dispozici.");
};
