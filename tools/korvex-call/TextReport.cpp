/*
 * Renders an answer as label-value lines for a terminal. The status lines come first, then the
 * scalar and file type, then any browse, dialog or editor lines, and last the aligned table.
 * Everything is built in one QString and converted to UTF-8 once at the end.
 */
#include "TextReport.h"

#include "ResultContent.h"
#include "TextTable.h"

#include <algorithm>

namespace {

// Values start at this column. "ErrorMessage:" is the longest label and leaves a one-space gap,
// and the max in appendValue keeps at least one space after any longer label.
constexpr qsizetype LabelWidth = 14; // "ErrorMessage: "

// "Label:  value", the lines of a value of several lines indented under its first.
void appendValue(QString& out, QStringView label, const QString& value)
{
    out += label;
    out += u':';
    const qsizetype used = label.size() + 1;
    // An empty value gets no padding, so a line such as "ErrorMessage:" ends without trailing
    // spaces.
    if (!value.isEmpty())
        out += QString(std::max<qsizetype>(LabelWidth - used, 1), u' ');
    QString text = value;
    // CRLF is folded first so a Windows line break gives one indented line and no stray carriage
    // return. Under Msg, "a\r\nb" becomes "Msg:" and 10 spaces before "a", then a new line of 14
    // spaces before "b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString indent = QStringLiteral("\n") + QString(LabelWidth, u' ');
    text.replace(u'\n', indent);
    out += text;
    out += u'\n';
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString scalarText(const ScalarValue& value)
{
    struct Visitor
    {
        QString operator()(const QString& text) const { return text; }
        QString operator()(bool boolean) const { return boolText(boolean); }
        QString operator()(qint32 integer) const { return QString::number(integer); }
        QString operator()(TDateTime dateTime) const { return DateTimeText(dateTime); }
        QString operator()(StreamSize size) const
        {
            // Singular only for exactly one byte, so zero prints as "0 bytes".
            return size.bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(size.bytes);
        }
    };
    return std::visit(Visitor{}, value);
}

// The annotations follow a fixed order: what the button sends, then default, then hidden.
QString buttonText(const QString& caption, bool isDefault, bool hidden, const QString& sends = {})
{
    QString text = caption;
    if (!sends.isEmpty())
        text += QStringLiteral(" (sends %1)").arg(sends);
    if (isDefault)
        text += QStringLiteral(" (default)");
    if (hidden)
        text += QStringLiteral(" (hidden)");
    return text;
}

void appendDialog(QString& out, const TTarvikDialog& dialog)
{
    appendValue(out, u"Caption", dialog.Caption);
    appendValue(out, u"Msg", dialog.Msg);
    // Null buttons are skipped. Dialog buttons pass no OnClick, so they never show "sends".
    for (const auto& button : dialog.Buttons) {
        if (button != nullptr)
            appendValue(out, u"Button",
                        buttonText(ButtonCaption(button->Caption, button->CaptionTxt), button->Default,
                                   button->Hidden));
    }
}

void appendEditor(QString& out, const TTarvikEditor& editor)
{
    appendValue(out, u"Caption", editor.Caption);
    for (const auto& item : editor.Items) {
        if (item == nullptr)
            continue;
        // An item is named by its description, or by its caption when the description is empty. It
        // shows " = value" only when a value is set.
        QString text = item->Description.isEmpty() ? item->Caption : item->Description;
        if (!item->Value.isEmpty())
            text += QStringLiteral(" = ") + item->Value;
        appendValue(out, u"Item", text);
    }
    for (const auto& button : editor.Buttons) {
        if (button != nullptr)
            appendValue(out, u"Button",
                        buttonText(ButtonCaption(button->Caption, button->CaptionTxt), button->Default,
                                   button->Hidden, button->OnClick));
    }
}

} // namespace

QByteArray TextReport(const TTarvikResult& result)
{
    const ResultContent content = ContentOf(result);
    QString out;
    appendValue(out, u"DataType", DataTypeName(result.DataType));
    appendValue(out, u"ResultType", ResultTypeName(result.ResultType));
    appendValue(out, u"IsError", boolText(result.IsError));
    appendValue(out, u"ErrorMessage", result.ErrorMessage);
    if (content.scalar)
        appendValue(out, u"Result", scalarText(*content.scalar));
    if (!content.fileType.isEmpty())
        appendValue(out, u"FileType", content.fileType);

    // A dataset or browse is expected to carry a table, so a missing one prints "(no table)".
    // Other kinds print no table line.
    const bool carriesTable =
        result.DataType == TTarvikDataType::tdtDataSet || result.DataType == TTarvikDataType::tdtBrowse;
    if (content.browse != nullptr) {
        appendValue(out, u"Caption", content.browse->Caption);
        appendValue(out, u"RecordCount", QString::number(content.browse->RecordCount));
    }
    if (content.dialog != nullptr)
        appendDialog(out, *content.dialog);
    if (content.editor != nullptr)
        appendEditor(out, *content.editor);
    if (content.table != nullptr) {
        // A blank line separates the label lines from the table.
        out += u'\n';
        AppendAlignedTable(out, *content.table);
    } else if (carriesTable) {
        appendValue(out, u"Result", QStringLiteral("(no table)"));
    }
    return out.toUtf8();
}
