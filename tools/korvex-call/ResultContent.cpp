/*
 * Reduces a result of any kind to the ResultContent that both reports read. It also supplies the
 * small text helpers they share for date-times, column headings and button captions.
 */
#include "ResultContent.h"

// Tries each concrete result class in turn by dynamic_cast and fills only what that kind carries.
// A result of none of these kinds yields an empty content, so the reports print just its status. A
// browse with a null payload leaves both browse and table null.
ResultContent ContentOf(const TTarvikResult& result)
{
    ResultContent content;
    if (const auto* text = dynamic_cast<const TTarvikResultString*>(&result)) {
        content.scalar = text->Result;
    } else if (const auto* boolean = dynamic_cast<const TTarvikResultBoolean*>(&result)) {
        content.scalar = boolean->Result;
    } else if (const auto* integer = dynamic_cast<const TTarvikResultInteger*>(&result)) {
        content.scalar = integer->Result;
    } else if (const auto* dateTime = dynamic_cast<const TTarvikResultDateTime*>(&result)) {
        content.scalar = dateTime->Result;
    } else if (const auto* stream = dynamic_cast<const TTarvikResultStream*>(&result)) {
        content.scalar = StreamSize{stream->Result.size()};
        content.fileType = stream->FileType;
    } else if (const auto* dataSet = dynamic_cast<const TTarvikResultDataSet*>(&result)) {
        content.table = dataSet->Result.get();
    } else if (const auto* browse = dynamic_cast<const TTarvikResultBrowse*>(&result)) {
        content.browse = browse->Result.get();
        if (content.browse != nullptr)
            content.table = content.browse->QueryBrowse.get();
    } else if (const auto* dialog = dynamic_cast<const TTarvikResultDialog*>(&result)) {
        content.dialog = dialog->Result.get();
    } else if (const auto* editor = dynamic_cast<const TTarvikResultEditor*>(&result)) {
        content.editor = editor->Result.get();
    }
    return content;
}

QString DateTimeText(TDateTime value)
{
    const QTime time = value.time();
    // Milliseconds appear only when nonzero: 12:30:05.250 keeps .250, while 12:30:05.000 prints as
    // 12:30:05.
    const QString timeText = time.msec() != 0 ? time.toString(QStringLiteral("HH:mm:ss.zzz"))
                                              : time.toString(QStringLiteral("HH:mm:ss"));
    return value.date().toString(Qt::ISODate) + u'T' + timeText;
}

QString FieldCaption(const ResultField& field)
{
    return field.displayLabel.isEmpty() ? field.name : field.displayLabel;
}

QString ButtonCaption(const QString& caption, const QString& captionTxt)
{
    return caption.isEmpty() ? captionTxt : caption;
}
