/*
 * Checks the JSON values array an editor's button sends back and turns it into one EditorValue per
 * editor item. ReadEditorValues first counts the items that always send an element and the number
 * items, which may send none. It then walks the items in order and decides for each number whether
 * the next element belongs to it. Each element taken goes to ReadOne, which dispatches on the item
 * type to the date, time, number and picture checks and returns a message naming the field and the
 * value. The first message stops the reading, and elements left over are reported as surplus.
 */
#include "erp/features/EditorValues.h"

#include <QImage>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

// Item type of number fields: the only type whose element may be missing from the array.
constexpr int NumberType = 1;

// Types that always send exactly one element. Number (1) is not among them and is decided
// separately; any other type sends nothing.
bool YieldsAlways(int type)
{
    return type == 0 || type == 2 || type == 3 || type == 6 || type == 8 || type == 9;
}

// A string element is shown as its text and anything else as its JSON dump. The result is cut to
// 60 characters plus an ellipsis, so a long Base64 picture cannot flood the message.
QString Shown(const nlohmann::ordered_json& element)
{
    const QString text = element.is_string() ? QString::fromStdString(element.get<std::string>())
                                             : QString::fromStdString(element.dump());
    return text.size() > 60 ? text.left(60) + u"…"_s : text;
}

// "yyyy/dd/mm" with the separator of the client's regional settings: "/", "." or "-".
std::optional<QDate> ParseEditorDate(const QString& text)
{
    // The backreference requires both separators to be the same, so "2024/05.03" fails. The parts
    // are year, day, month, so "2024.05.03" gives QDate(2024, 3, 5), 5 March 2024.
    static const QRegularExpression form(u"^([0-9]{4})([/.-])([0-9]{1,2})\\2([0-9]{1,2})$"_s);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(4).toInt(), match.captured(3).toInt());
    // Digits that match can still name an impossible day: "2023/31/02" is 31 February, so QDate is
    // invalid and the result is empty.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QTime> ParseEditorTime(const QString& text)
{
    // Exactly two digits on each side of ":" or ".". "9:05" fails the pattern, and "25:00" passes
    // it but is rejected as an invalid QTime.
    static const QRegularExpression form(u"^([0-9]{2})[:.]([0-9]{2})$"_s);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

std::optional<double> ParseEditorNumber(QString text)
{
    // Only plain decimals are accepted: an optional minus, digits, and one "." or "," followed by
    // digits. An exponent, a leading "+", grouping or a trailing separator ("3.") fails.
    static const QRegularExpression form(u"^-?[0-9]+([.,][0-9]+)?$"_s);
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A JPEG of at most 600 pixels a side, in Base64 lines of 76 characters broken by CR LF; empty for no picture.
QString CheckPicture(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Every line except the last must be exactly 76 characters and the last at most 76; no line
    // may be empty. A trailing CR LF leaves an empty last line and fails. Line numbers in the
    // message count from 1.
    const QStringList lines = text.split(u"\r\n"_s);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].size() > 76 || (i + 1 < lines.size() && lines[i].size() != 76) || lines[i].isEmpty())
            return u"řádek %1 kódu Base64 nemá 76 znaků"_s.arg(i + 1);
    // AbortOnBase64DecodingErrors makes any character outside the Base64 alphabet fail the
    // decoding instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(lines.join(QString()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return u"není platný kód Base64"_s;
    // A JPEG stream starts with the bytes FF D8, so other data is refused before the image is
    // decoded.
    if (!decoded.decoded.startsWith("\xFF\xD8"))
        return u"není obrázek JPEG"_s;
    const QImage image = QImage::fromData(decoded.decoded, "JPEG");
    if (image.isNull())
        return u"obrázek JPEG nelze přečíst"_s;
    // Each side is checked on its own, so a 601 × 10 picture is refused.
    if (image.width() > 600 || image.height() > 600)
        return u"obrázek %1 × %2 je větší než 600 bodů"_s.arg(image.width()).arg(image.height());
    return {};
}

// Reads the element of one item; an empty text means the value is right.
QString ReadOne(const TEditorItemUserParameters& item, const nlohmann::ordered_json& element, EditorValue& value)
{
    const QString name = item.Description;
    // Every item handed here took an element, so it is marked present even when its value is wrong
    // or null.
    value.present = true;
    // Only date (2) and date-time (8) items may send JSON null, meaning left empty. For other
    // types, null falls through to the "not a text" error.
    if (element.is_null() && (item.ItemType == 2 || item.ItemType == 8)) {
        value.isNull = true;
        return {};
    }
    if (!element.is_string())
        return u"Pole „%1“: hodnota %2 není text."_s.arg(name, Shown(element));
    value.text = QString::fromStdString(element.get<std::string>());
    const QString& text = value.text;
    switch (item.ItemType) {
    case 0:
        // A maximum of 0 or less means no limit. The length counts UTF-16 code units.
        if (item.TextMaxLength > 0 && text.size() > item.TextMaxLength)
            return u"Pole „%1“: text „%2“ je delší než %3 znaků."_s.arg(name, Shown(element)).arg(item.TextMaxLength);
        return {};
    case NumberType:
        if (const auto number = ParseEditorNumber(text)) {
            value.number = *number;
            return {};
        }
        return u"Pole „%1“: „%2“ není číslo."_s.arg(name, Shown(element));
    case 2:
        value.date = ParseEditorDate(text);
        return value.date ? QString() : u"Pole „%1“: datum „%2“ nemá tvar rrrr/dd/mm."_s.arg(name, Shown(element));
    case 3:
        // A check box accepts only "1" or "0"; the text stays in value.text and no other field is
        // set.
        return text == u"1"_s || text == u"0"_s ? QString()
                                                : u"Pole „%1“: „%2“ není 1 ani 0."_s.arg(name, Shown(element));
    case 6:
        if (const QString fault = CheckPicture(text); !fault.isEmpty())
            return u"Pole „%1“: obrázek „%2“ – %3."_s.arg(name, Shown(element), fault);
        return {};
    case 8: {
        // The text is split at the first space: "2024/05/03 14:30" gives both parts. Either half
        // may be empty ("2024/05/03 " or " 14:30") and then stays unset. Text with no space, or a
        // lone space, is a format error.
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        const QString datePart = space < 0 ? text : text.left(space);
        const QString timePart = space < 0 ? QString() : text.mid(space + 1);
        if (space < 0 || (datePart.isEmpty() && timePart.isEmpty()))
            return u"Pole „%1“: „%2“ nemá tvar „rrrr/dd/mm hh:nn“."_s.arg(name, Shown(element));
        // The assignment inside the condition stores the parsed date and fails when it is nullopt;
        // the time below works the same way.
        if (!datePart.isEmpty() && !(value.date = ParseEditorDate(datePart)))
            return u"Pole „%1“: datum „%2“ nemá tvar rrrr/dd/mm."_s.arg(name, datePart);
        if (!timePart.isEmpty() && !(value.time = ParseEditorTime(timePart)))
            return u"Pole „%1“: čas „%2“ nemá tvar hh:nn."_s.arg(name, timePart);
        return {};
    }
    case 9:
        // "99999" is accepted whether or not the choice list contains it.
        if (text == u"99999"_s)
            return {};
        // Keys are compared exactly and case-sensitively with the keys EditorChoices parses from
        // the item's Condition.
        for (const EditorChoice& choice : EditorChoices(item.Condition))
            if (choice.key == text)
                return {};
        return u"Pole „%1“: „%2“ není žádná z nabízených voleb."_s.arg(name, Shown(element));
    default:
        // Reached only for types not listed above; ReadEditorValues hands no such item here.
        return {};
    }
}

} // namespace

// "a=b=c" gives key "a" and text "b=c". A line starting with "=" is kept whole as both key and
// text, and empty lines are skipped. A CR before the newline stays in the last part.
std::vector<EditorChoice> EditorChoices(const QString& condition)
{
    std::vector<EditorChoice> choices;
    for (const QString& line : condition.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 1)
            choices.push_back({line.left(equals), line.mid(equals + 1)});
        else if (!line.isEmpty())
            choices.push_back({line, line});
    }
    return choices;
}

EditorValues ReadEditorValues(const TTarvikEditor& editor, const nlohmann::ordered_json& data)
{
    EditorValues result;
    // The items are sized first, so an error result still has one entry per item; the entries not
    // reached stay not present.
    result.items.resize(editor.Items.size());
    if (!data.is_array()) {
        result.error = u"Formulář „%1“ neposlal pole hodnot."_s.arg(editor.Caption);
        return result;
    }
    // Example: the items are text, number, number, date, so always is 2 and optional is 2. Four
    // elements means every number is there, two means none is, and three means each number takes
    // the next element only if that element is a numeric string.
    std::size_t always = 0;
    std::size_t optional = 0;
    for (const auto& item : editor.Items) {
        always += YieldsAlways(item->ItemType) ? 1 : 0;
        optional += item->ItemType == NumberType ? 1 : 0;
    }
    // A number left empty sends nothing, so the array is shorter; with every number missing or every number
    // present the count tells which, otherwise a number is taken when the element reads as one.
    const bool allNumbers = data.size() >= always + optional;
    // With the items number and text and the array ["12"], the size equals always, so the number
    // is skipped and the text gets "12".
    const bool noNumbers = data.size() <= always;

    std::size_t next = 0;
    for (std::size_t i = 0; i < editor.Items.size(); ++i) {
        const TEditorItemUserParameters& item = *editor.Items[i];
        const bool takesElement = YieldsAlways(item.ItemType)
            || (item.ItemType == NumberType && next < data.size()
                && (allNumbers || (!noNumbers && data[next].is_string()
                                   && ParseEditorNumber(QString::fromStdString(data[next].get<std::string>())))));
        if (!takesElement)
            continue;
        // An item that always sends an element finds the array used up.
        if (next >= data.size()) {
            result.error = u"Chybí hodnota pole „%1“."_s.arg(item.Description);
            return result;
        }
        // next advances only past elements that were taken, and the first error ends the reading.
        result.error = ReadOne(item, data[next++], result.items[i]);
        if (!result.error.isEmpty())
            return result;
    }
    // Only the first leftover element is shown.
    if (next < data.size())
        result.error = u"Přebytečná hodnota %1 za posledním polem formuláře."_s.arg(Shown(data[next]));
    return result;
}

} // namespace DemoFeatures
