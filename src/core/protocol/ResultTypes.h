#pragma once

#include "protocol/JsonText.h"
#include "protocol/KorvexCall.h"
#include "protocol/ResultPayloads.h"
#include "protocol/ResultTable.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

// What kind of answer the server gave: an ordinary one, a question for the client, or a lost session.
enum class TTarvikResultType { trtResult, trtRequest, trtRelogin };
// The class of an answer; tdtTime is never recognised and shares the date-time class.
enum class TTarvikDataType {
    tdtUnknown, tdtResult, tdtEditor, tdtDialog, tdtDataSet, tdtBrowse, tdtString, tdtBoolean, tdtInteger,
    tdtDateTime, tdtTime, tdtStream
};
enum class TTarvikEditorType { tetUserParameters };

[[nodiscard]] QString ResultTypeName(TTarvikResultType type);
[[nodiscard]] QString DataTypeName(TTarvikDataType type);
[[nodiscard]] QString EditorTypeName(TTarvikEditorType type);

// The base of every answer: the status and error the server reports, and what kind of answer it is.
// Every CreateFromJSON reads an answer's text; a JSON null gives a result with IsError set, any other
// undecodable answer fails with a KorvexError.
class TTarvikResult
{
public:
    TTarvikResult() = default;
    virtual ~TTarvikResult() = default;
    TTarvikResult(const TTarvikResult&) = default;
    TTarvikResult& operator=(const TTarvikResult&) = default;

    [[nodiscard]] static std::unique_ptr<TTarvikResult> CreateError(const QString& message);
    [[nodiscard]] static std::unique_ptr<TTarvikResult> CreateFromJSON(const JsonText& json);
    void SetErrorMessage(const QString& message);

    // The answer in the server's reflection format.
    [[nodiscard]] std::string ToJSON() const;

    // Answer recognition from the text of an answer, searching the whole text (data included) for the class
    // names in a fixed order; the first hit decides.
    [[nodiscard]] static TTarvikDataType GetResultDataTypeJSON(std::string_view json);
    [[nodiscard]] static QString GetTypeJSON(std::string_view json);
    // The same names from an object's class: "Result" for the plain class, "Unknown" for none.
    [[nodiscard]] static QString GetType(const TTarvikResult* result);

    QString Version;
    QString Method;
    bool IsError = false;
    QString ErrorMessage;
    TTarvikResultType ResultType = TTarvikResultType::trtResult;
    TTarvikDataType DataType = TTarvikDataType::tdtResult;

protected:
    explicit TTarvikResult(TTarvikDataType dataType) : DataType(dataType) {}
};

class TTarvikResultString final : public TTarvikResult
{
public:
    explicit TTarvikResultString(QString result = {})
        : TTarvikResult(TTarvikDataType::tdtString), Result(std::move(result)) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultString> CreateFromJSON(const JsonText& json);
    QString Result;
};

class TTarvikResultBoolean final : public TTarvikResult
{
public:
    explicit TTarvikResultBoolean(bool result = false) : TTarvikResult(TTarvikDataType::tdtBoolean), Result(result) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultBoolean> CreateFromJSON(const JsonText& json);
    bool Result = false;
};

class TTarvikResultInteger final : public TTarvikResult
{
public:
    explicit TTarvikResultInteger(qint32 result = 0) : TTarvikResult(TTarvikDataType::tdtInteger), Result(result) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultInteger> CreateFromJSON(const JsonText& json);
    qint32 Result = 0;
};

class TTarvikResultDateTime final : public TTarvikResult
{
public:
    explicit TTarvikResultDateTime(TDateTime result = {})
        : TTarvikResult(TTarvikDataType::tdtDateTime), Result(result) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultDateTime> CreateFromJSON(const JsonText& json);
    TDateTime Result;
};

class TTarvikResultStream final : public TTarvikResult
{
public:
    explicit TTarvikResultStream(QByteArray result = {})
        : TTarvikResult(TTarvikDataType::tdtStream), Result(std::move(result)) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultStream> CreateFromJSON(const JsonText& json);
    QString FileType;
    QByteArray Result;
};

class TTarvikResultDataSet final : public TTarvikResult
{
public:
    explicit TTarvikResultDataSet(std::shared_ptr<ResultTable> result = {})
        : TTarvikResult(TTarvikDataType::tdtDataSet), Result(std::move(result)) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultDataSet> CreateFromJSON(const JsonText& json);
    std::shared_ptr<ResultTable> Result; // null when the answer carried no table
};

class TTarvikResultBrowse final : public TTarvikResult
{
public:
    TTarvikResultBrowse() : TTarvikResult(TTarvikDataType::tdtBrowse), Result(std::make_shared<TTarvikBrowse>()) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultBrowse> CreateFromJSON(const JsonText& json);

    // The text shown for a field of the current row in lists and details.
    [[nodiscard]] static QString FieldToDisplayFormat(const ResultTable& table, int field);
    // One row (1-based) of the browse's table as [{"field": "plain text", ...}], the answer to a question.
    // Leaves the table's cursor on that row; a row that does not exist fails.
    [[nodiscard]] ordered_json GetRow(int rowNumber) const;

    std::shared_ptr<TTarvikBrowse> Result; // null when the answer's payload was null
};

class TTarvikResultDialog final : public TTarvikResult
{
public:
    TTarvikResultDialog() : TTarvikResult(TTarvikDataType::tdtDialog), Result(std::make_shared<TTarvikDialog>()) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultDialog> CreateFromJSON(const JsonText& json);
    std::shared_ptr<TTarvikDialog> Result;
};

class TTarvikResultEditor final : public TTarvikResult
{
public:
    TTarvikResultEditor() : TTarvikResult(TTarvikDataType::tdtEditor), Result(std::make_shared<TTarvikEditor>()) {}
    [[nodiscard]] static std::unique_ptr<TTarvikResultEditor> CreateFromJSON(const JsonText& json);
    std::shared_ptr<TTarvikEditor> Result;
    TTarvikEditorType EditorType = TTarvikEditorType::tetUserParameters;
};

// Decodes an answer into the class its text names; tdtUnknown gives null.
[[nodiscard]] std::unique_ptr<TTarvikResult> CreateResultFromJSON(const JsonText& json, TTarvikDataType type);
