/*
 * Builds the support mail's body and turns a draft into the command-line arguments of the mail
 * program.
 */
#include "device/TRequestMail.h"

using namespace Qt::StringLiterals;

QString TRequestMail::ComposeBody(const QString& AContact, const QString& ARequestType, const QString& ANote)
{
    return u"Contact: %1\r\nRequest: %2\r\nNote: %3\r\n\r\nSent from TARVIK Lens."_s.arg(AContact, ARequestType, ANote);
}

QStringList TRequestMail::MailProgramArguments() const
{
    // The recipient goes last as the only positional argument, and the attach option is added only
    // for a non-empty path.
    QStringList arguments{u"--utf8"_s, u"--subject"_s, Subject, u"--body"_s, Body};
    if (!Attachment.isEmpty())
        arguments << u"--attach"_s << Attachment;
    if (!Recipient.isEmpty())
        arguments << Recipient;
    return arguments;
}
