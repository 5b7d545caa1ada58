#pragma once

#include "protocol/ResultTypes.h"

#include <optional>
#include <QString>
#include <variant>

// The size of a stream answer, which the reports print in place of its bytes.
struct StreamSize
{
    qsizetype bytes = 0;
};

// The "Result" of a scalar answer.
using ScalarValue = std::variant<QString, bool, qint32, TDateTime, StreamSize>;

// What an answer carries besides its status, in the shape both reports print: at most one scalar, at most one
// table, and the payload of a browse, dialog or editor. The pointers borrow from the result.
struct ResultContent
{
    std::optional<ScalarValue> scalar;
    const ResultTable* table = nullptr; // a dataset's Result, or a browse's QueryBrowse
    const TTarvikBrowse* browse = nullptr;
    const TTarvikDialog* dialog = nullptr;
    const TTarvikEditor* editor = nullptr;
    QString fileType; // of a stream
};

[[nodiscard]] ResultContent ContentOf(const TTarvikResult& result);

// A date-time as ISO 8601 text without a zone (yyyy-MM-ddTHH:mm:ss, with milliseconds when there are any).
// Date and time are formatted apart, so no local-time rule can move a time that the server sent.
[[nodiscard]] QString DateTimeText(TDateTime value);

// The heading of a column: the field's display label, or its name when the label is empty.
[[nodiscard]] QString FieldCaption(const ResultField& field);

// A button's caption, or its caption key when the caption is empty.
[[nodiscard]] QString ButtonCaption(const QString& caption, const QString& captionTxt);
