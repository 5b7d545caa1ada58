#include "screens/OpenUrl.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// An address as mail programs accept it: a dot-atom or quoted local part, an optional display name in front of an
// address in angle brackets, a domain or an address literal in square brackets.
const QRegularExpression& emailExpression()
{
    static const QRegularExpression expression(
        uR"re(^((?>[a-zA-Z\d!#$%&'*+\-/=?^_`{|}~]+\x20*|"((?=[\x01-\x7f])[^"\\]|\\[\x01-\x7f])*"\x20*)*(?<angle><))?((?!\.)(?>\.?[a-zA-Z\d!#$%&'*+\-/=?^_`{|}~]+)+|"((?=[\x01-\x7f])[^"\\]|\\[\x01-\x7f])*")@(((?!-)[a-zA-Z\d\-]+(?<!-)\.)+[a-zA-Z]{2,}|\[(((?(?<!\[)\.)(25[0-5]|2[0-4]\d|[01]?\d?\d)){4}|[a-zA-Z\d\-]*[a-zA-Z\d]:((?=[\x01-\x7f])[^\\\[\]]|\\[\x01-\x7f])+)\])(?(angle)>)$)re"_s);
    return expression;
}

// A host name with at least one dot, an optional scheme and an optional path; anchored at the start only. Letters
// beyond ASCII count as word characters, so Czech and Slovak host names are links too.
const QRegularExpression& webExpression()
{
    static const QRegularExpression expression(
        uR"re(^((http|ftp|https):\/\/)?([\w_-]+(?:(?:\.[\w_-]+)+))([\w.,@?^=%&:\/~+#-]*[\w@?^=%&\/~+#-])?)re"_s,
        QRegularExpression::UseUnicodePropertiesOption);
    return expression;
}

// Nine digits in groups of three, optionally after +420 or +421, single optional spaces between the groups.
const QRegularExpression& phoneExpression()
{
    static const QRegularExpression expression(uR"re(^(\+420|\+421)? ?[1-9][0-9]{2} ?[0-9]{3} ?[0-9]{3}$)re"_s);
    return expression;
}

QString kindOf(const QString& AText)
{
    struct Prefix
    {
        QStringView prefix, kind;
    };
    static constexpr std::array prefixes{
        Prefix{u"tel://", u"tel"},         Prefix{u"tel:", u"tel"},     Prefix{u"sms://", u"sms"},
        Prefix{u"sms:", u"sms"},           Prefix{u"http://", u"http"}, Prefix{u"https://", u"https"},
        Prefix{u"twitter://", u"twitter"}, Prefix{u"fb://", u"fb"},
    };
    for (const Prefix& entry : prefixes) {
        if (AText.startsWith(entry.prefix))
            return entry.kind.toString();
    }
    if (emailExpression().match(AText).hasMatch())
        return u"mailto"_s;
    if (webExpression().match(AText).hasMatch())
        return u"http"_s;
    if (phoneExpression().match(AText).hasMatch())
        return u"tel"_s;
    return {};
}

} // namespace

namespace OpenUrl {

QString DetectLinkKind(const QString& AText, bool ABuildLink)
{
    const QString kind = kindOf(AText);
    if (!ABuildLink || kind.isEmpty())
        return kind;
    QString link = AText.startsWith(kind) ? AText : kind + u"://"_s + AText;
    if (kind == u"mailto"_s || kind == u"sms"_s)
        link.remove(u'/');
    link.remove(u' ');
    return link;
}

bool Open(const QString& ALink)
{
    if (ALink.trimmed().isEmpty())
        return false;
    // "tel://+420…" reads as a host name that no URL parser accepts; handlers take "tel:+420…".
    QString link = ALink;
    for (const QString& scheme : {u"tel"_s, u"sms"_s}) {
        if (link.startsWith(scheme + u"://"_s))
            link = scheme + u':' + link.mid(scheme.size() + 3);
    }
    const QUrl url = QFileInfo(link).isAbsolute() ? QUrl::fromLocalFile(link) : QUrl(link, QUrl::TolerantMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace OpenUrl
