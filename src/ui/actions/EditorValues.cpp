/*
 * Converts between the parameter editor's fields and the server's wire texts. It parses choice
 * lists and typed dates and times, and it formats start values by the system locale. It also turns
 * a picked picture into a size-limited JPEG in Base64. Wire dates and times use separators read
 * from the locale's short formats, while typed text is always read in the fixed d.M.yyyy and H:mm
 * patterns.
 */
#include "actions/EditorValues.h"

#include <cmath>
#include <QBuffer>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace EditorValues {

namespace {

// The first character of a format that is not part of a field (letters) nor a blank.
QString separatorOf(const QString& AFormat, const QString& AFallback)
{
    // Quotes are skipped as well, so "d.M.yyyy" yields "." and "HH:mm" yields ":"; a format made
    // only of letters, blanks and quotes gives the fallback.
    for (const QChar c : AFormat) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return QString(c);
    }
    return AFallback;
}

} // namespace

std::vector<TChoice> ParseChoices(const QString& ACondition)
{
    std::vector<TChoice> choices;
    const QStringList lines = ACondition.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Requiring the "=" at index 1 or later means "=x" and a line without "=" both become
        // their own key and text.
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 1)
            choices.push_back({line.left(equals), line.mid(equals + 1)});
        else
            choices.push_back({line, line});
    }
    return choices;
}

bool IsMemo(int ATextMaxLength)
{
    // For example, 30 gives a one-line field, while 51, 0 and -1 give a memo; -2 and lower also
    // give a one-line field.
    return ATextMaxLength > 50 || ATextMaxLength == 0 || ATextMaxLength == -1;
}

QString DateSeparator(const QLocale& ALocale)
{
    return separatorOf(ALocale.dateFormat(QLocale::ShortFormat), u"."_s);
}

QString TimeSeparator(const QLocale& ALocale)
{
    return separatorOf(ALocale.timeFormat(QLocale::ShortFormat), u":"_s);
}

std::optional<QDate> ParseDate(const QString& AText)
{
    const QString text = AText.trimmed();
    for (const QString& format : {u"d.M.yyyy"_s, u"dd.MM.yyyy"_s}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

std::optional<QTime> ParseTime(const QString& AText)
{
    const QString text = AText.trimmed();
    for (const QString& format : {u"H:mm"_s, u"HH:mm"_s, u"H:mm:ss"_s, u"HH:mm:ss"_s}) {
        const QTime time = QTime::fromString(text, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

QString DateText(QDate ADate)
{
    return ADate.toString(u"d.M.yyyy"_s);
}

QString TimeText(QTime ATime)
{
    return ATime.toString(u"HH:mm"_s);
}

QString DateToWire(QDate ADate, const QLocale& ALocale)
{
    const QString separator = DateSeparator(ALocale);
    // The order is year, day, month, each of day and month in two digits, so with "." the text
    // reads yyyy.dd.MM.
    return ADate.toString(u"yyyy"_s) + separator + ADate.toString(u"dd"_s) + separator +
           ADate.toString(u"MM"_s);
}

QString TimeToWire(QTime ATime, const QLocale& ALocale)
{
    return ATime.toString(u"HH"_s) + TimeSeparator(ALocale) + ATime.toString(u"mm"_s);
}

bool IsNumber(const QString& AText, const QLocale& ALocale)
{
    bool ok = false;
    const double number = ALocale.toDouble(AText.trimmed(), &ok);
    return ok && std::isfinite(number);
}

QString NumberCharacters(const QLocale& ALocale)
{
    QString characters = u"1234567890."_s;
    // The locale's separator is added only when it is not "." already; Czech "," gives
    // "1234567890.,".
    if (!characters.contains(ALocale.decimalPoint()))
        characters += ALocale.decimalPoint();
    return characters;
}

QString NumberText(double ANumber, const QLocale& ALocale)
{
    QLocale plain = ALocale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Group separators are left out and 'g' with the shortest precision writes the fewest digits
    // that read back to the same double, so 2.5 in a comma locale becomes "2,5".
    return plain.toString(ANumber, 'g', QLocale::FloatingPointShortest);
}

QSize SentPictureSize(QSize ASize)
{
    const int width = ASize.width();
    const int height = ASize.height();
    if (width <= 0 || height <= 0 || (width <= 600 && height <= 600))
        return ASize;
    // nearbyint rounds half to even in the default rounding mode.
    if (width > height)
        return {600, int(std::nearbyint(double(height) / double(width) * 600.0))};
    // The longer side becomes 600: 1200x900 gives 600x450, 800x1000 gives 480x600, and equal sides
    // take this branch and give 600x600.
    return {int(std::nearbyint(double(width) / double(height) * 600.0)), 600};
}

QString PictureToWire(const QImage& AImage)
{
    if (AImage.isNull())
        return QString();
    QImage picture = AImage;
    const QSize size = SentPictureSize(picture.size());
    if (size != picture.size())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.hasAlphaChannel()) {
        // JPEG has no transparency: what was transparent turns white, not black.
        QImage flat(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = flat;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The JPEG quality is 90; a failed encoding returns the empty text, which callers tell apart
    // from a null picture by checking the image itself.
    if (!picture.save(&buffer, "JPG", 90))
        return QString();
    const QByteArray base64 = jpeg.toBase64();
    QString text;
    text.reserve(base64.size() + base64.size() / 76 * 2);
    // Cuts the Base64 into 76-character slices and puts CR LF before every slice but the first;
    // the reserve above counts two characters per break.
    for (qsizetype at = 0; at < base64.size(); at += 76) {
        if (at > 0)
            text += u"\r\n"_s;
        text += QString::fromLatin1(base64.mid(at, 76));
    }
    return text;
}

} // namespace EditorValues
