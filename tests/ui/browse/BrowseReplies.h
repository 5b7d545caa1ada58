#pragma once

#include "protocol/ResultTypes.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

// Reply bodies of answers made in a test, for the cases the demo server has no data for.
namespace BrowseReplies {

// A table of visible text fields; each row gives the values of one record.
inline std::shared_ptr<ResultTable> Texts(const QStringList& AFields, const QList<QStringList>& ARows)
{
    std::vector<ResultField> fields;
    for (const QString& name : AFields) {
        ResultField field;
        field.name = name;
        field.displayLabel = name;
        field.dataType = TFieldType::ftString;
        field.size = 40;
        field.visible = true;
        fields.push_back(field);
    }
    auto table = std::make_shared<ResultTable>(fields);
    for (const QStringList& row : ARows) {
        table->appendRow();
        for (int f = 0; f < row.size(); ++f)
            table->setValue(table->RecordCount() - 1, f, row[f]);
    }
    return table;
}

// {"result": [the answer]}.
inline QByteArray Reply(const TTarvikResult& AAnswer)
{
    return QByteArray("{\"result\":[") + QByteArray::fromStdString(AAnswer.ToJSON()) + QByteArray("]}");
}

// A browse answer with these rows (none: the server withheld them) and this result type.
inline QByteArray Browse(std::shared_ptr<ResultTable> ARows,
                         TTarvikResultType AType = TTarvikResultType::trtResult,
                         const QString& AName = QStringLiteral("Test"), int ARecordCount = -1)
{
    TTarvikResultBrowse answer;
    answer.Method = QStringLiteral("GetBrowse");
    answer.ResultType = AType;
    answer.Result->BrowseName = AName;
    answer.Result->Caption = AName;
    answer.Result->RecordCount = ARecordCount >= 0 ? ARecordCount : (ARows ? ARows->RecordCount() : 0);
    answer.Result->QueryBrowse = std::move(ARows);
    return Reply(answer);
}

} // namespace BrowseReplies
