#pragma once

#include <QString>

// The link service: whether a text from a record is a telephone number, an e-mail address, a web address or
// another link, the launchable link made of it, and opening a link or a file with the system's handler.
namespace OpenUrl {

// The kind of link a text is ("tel", "sms", "http", "https", "twitter", "fb", "mailto"), or the empty text when it
// is none. With ABuildLink the launchable link instead: the text itself when it starts with its kind, else the kind,
// "://" and the text; without "/" for "mailto" and "sms"; without spaces.
[[nodiscard]] QString DetectLinkKind(const QString& AText, bool ABuildLink);

// Asks the system to open a link, or a file given by its absolute path, with the application registered for it.
// True when the system accepted the request; an empty link is never accepted.
bool Open(const QString& ALink);

} // namespace OpenUrl
