/*
 * Decodes the server's JSON answers into the result classes and their payload objects. Each
 * CreateFromJSON hands its class name and a member handler to readResult. readResult opens the
 * document, checks the root object's class through readObject, and passes every member the base
 * result does not take to the handler. Payload members go through readPayload, which builds the
 * object, checks its class, and either registers it under its "id" in the answer's Context or, for
 * a "ref", returns the object registered earlier. The payload classes first try plainInstead, so
 * an answer that is a plain result keeps its error status and carries an empty payload.
 */
#include "protocol/ResultTypes.h"

#include "protocol/detail/DataSetReading.h"

#include <cstring>
#include <optional>
#include <unordered_map>

namespace {

using namespace JsonReading;

// What one answer has decoded so far: the objects it numbered, for the members that refer back to them.
struct Context
{
    // Keyed by the number in an object's "id". Each entry keeps the class name the object was read
    // as, so a later "ref" can be checked against it, and the object itself behind a type-erased
    // pointer. The names are the string literals the callers pass, so the views stay valid.
    std::unordered_map<qint64, std::pair<std::string_view, std::shared_ptr<void>>> objects;
    // End of the document's padded buffer, handed on to readDataSet for the data sets inside the
    // answer.
    const char* paddedEnd = nullptr;
};

// Drops any qualifying prefix up to the last dot: "A.B.TTarvikButton" gives "TTarvikButton", and a
// name with no dot is returned unchanged.
std::string_view classOf(std::string_view qualified)
{
    const std::size_t dot = qualified.rfind('.');
    return dot == std::string_view::npos ? qualified : qualified.substr(dot + 1);
}

// The numbering members of an object: "id" when the object is written here for later reference,
// "ref" when it stands for one written before. Either may be absent.
struct ObjectHeader
{
    std::optional<qint64> id;
    std::optional<qint64> ref;
};

// Reads one object of the reflection format ({"type", "id", "fields"} in any order), handing every member of
// "fields" to onMember. The object must be of the expected class.
template <typename OnMember>
ObjectHeader readObject(od::object object, std::string_view expectedClass, OnMember&& onMember)
{
    ObjectHeader header;
    // Set only when a "type" member matched. The check after the loop catches an object with no
    // "type" at all, even though members of "fields" may already have been handed on by then.
    bool typeSeen = false;
    // Keys other than the four handled here are passed over without error.
    for (auto memberResult : object) {
        od::field member = take(std::move(memberResult), "an object");
        const std::string_view key = take(member.unescaped_key(), "an object");
        od::value value = member.value();
        if (key == "type") {
            const std::string_view name = classOf(readTextView(value, key));
            // The offending name is cut to 100 characters before it goes into the message.
            if (name != expectedClass)
                fail(QStringLiteral("Invalid class typecast: the answer holds %1 where %2 was expected.")
                         .arg(utf8(name.substr(0, 100)), utf8(expectedClass)));
            typeSeen = true;
        } else if (key == "id") {
            header.id = readInt64(value, key);
        } else if (key == "ref") {
            header.ref = readInt64(value, key);
        } else if (key == "fields") {
            od::object fields;
            // get() returns an error code, so a true result means "fields" is not an object.
            if (value.get_object().get(fields))
                fail(QStringLiteral("The \"fields\" of an object in the answer are not a JSON object."));
            for (auto fieldResult : fields) {
                od::field field = take(std::move(fieldResult), "the fields of an object");
                onMember(take(field.unescaped_key(), "the fields of an object"), field.value());
            }
        }
    }
    if (!typeSeen)
        fail(QStringLiteral("An object in the server's answer does not name its class (%1 expected).")
                 .arg(utf8(expectedClass)));
    return header;
}

// A payload object, a reference to one written earlier in the same answer, or null.
template <typename T, typename OnMember>
std::shared_ptr<T> readPayload(od::value value, std::string_view className, Context& context, OnMember&& onMember)
{
    od::json_type type;
    // The kind of value is read first so that null can be told apart from an object.
    if (const auto error = value.type().get(type))
        fail(error, "an object");
    // A null member leaves the payload absent rather than failing.
    if (type == od::json_type::null)
        return nullptr;
    od::object object;
    if (value.get_object().get(object))
        fail(QStringLiteral("A %1 in the server's answer is not a JSON object.").arg(utf8(className)));
    // The members are read into a fresh object even when the header turns out to be a "ref"; that
    // object is then dropped in favour of the registered one.
    auto payload = std::make_shared<T>();
    const ObjectHeader header = readObject(object, className, [&](std::string_view key, od::value member) {
        onMember(*payload, key, member, context);
    });
    // A reference must name an id already registered in this answer under the same class. For
    // example, a "ref" of 3 is accepted only after a TTarvikButton with "id" 3 has been read; the
    // earlier object is returned, so both places share one instance.
    if (header.ref) {
        const auto found = context.objects.find(*header.ref);
        if (found == context.objects.end() || found->second.first != className)
            fail(QStringLiteral("The answer refers to object %1, which it has not written before as a %2.")
                     .arg(*header.ref)
                     .arg(utf8(className)));
        return std::static_pointer_cast<T>(found->second.second);
    }
    // Only objects that carry an id are registered; a repeated id overwrites the earlier entry.
    if (header.id)
        context.objects[*header.id] = {className, payload};
    return payload;
}

// Appends each non-null element of an array member to out, in array order. Null elements are
// skipped because readPayload returns no object for them.
template <typename T, typename OnMember>
void readPayloadArray(od::value value, std::string_view member, std::string_view className, Context& context,
                      std::vector<std::shared_ptr<T>>& out, OnMember&& onMember)
{
    od::json_type type;
    // A value whose kind cannot be read, or a null, leaves out untouched without failing.
    if (value.type().get(type) || type == od::json_type::null)
        return;
    od::array array;
    if (value.get_array().get(array))
        fail(QStringLiteral("The member \"%1\" of the server's answer is not an array.").arg(utf8(member)));
    for (auto element : array) {
        if (auto payload = readPayload<T>(take(std::move(element), "an array"), className, context, onMember))
            out.push_back(std::move(payload));
    }
}

// Maps the three result-type names onto the enumeration; any other name fails.
TTarvikResultType readResultType(od::value value)
{
    const std::string_view name = readTextView(value, "ResultType");
    if (name == "trtResult")
        return TTarvikResultType::trtResult;
    if (name == "trtRequest")
        return TTarvikResultType::trtRequest;
    if (name == "trtRelogin")
        return TTarvikResultType::trtRelogin;
    fail(QStringLiteral("The answer has an unknown result type \"%1\".").arg(utf8(name.substr(0, 100))));
}

// Members every result has. Version and Method are kept only by the classes that carry them on.
bool readBaseMember(TTarvikResult& result, std::string_view key, od::value value, bool keepsVersion)
{
    // Returns true when the member is consumed here. Version and Method are swallowed even when
    // not kept, and DataType is always swallowed, so readResult hands only the remaining keys to
    // the class's own handler.
    if (key == "IsError")
        result.IsError = readBool(value, key);
    else if (key == "ErrorMessage")
        result.ErrorMessage = readText(value, key);
    else if (key == "ResultType")
        result.ResultType = readResultType(value);
    else if (key == "Version" && keepsVersion)
        result.Version = readText(value, key);
    else if (key == "Method" && keepsVersion)
        result.Method = readText(value, key);
    else
        return key == "Version" || key == "Method" || key == "DataType";
    return true;
}

// Decodes an answer whose root object must be of className. Base members go to readBaseMember, and
// every other member of "fields" goes to onResult together with the answer's Context.
template <typename R, typename OnResult>
std::unique_ptr<R> readResult(const JsonText& json, std::string_view className, bool keepsVersion, OnResult&& onResult)
{
    auto result = std::make_unique<R>();
    Document document(json);
    // A document that did not parse yields a result carrying an error message instead of failing.
    if (document.isNull()) {
        result->SetErrorMessage(QStringLiteral("Error creating object, JSON is null"));
        return result;
    }
    // The Context lives only for this answer, so ids never carry over from one answer to another.
    Context context;
    context.paddedEnd = document.paddedEnd();
    readObject(document.rootObject("the answer"), className, [&](std::string_view key, od::value value) {
        if (!readBaseMember(*result, key, value, keepsVersion))
            onResult(*result, key, value, context);
    });
    return result;
}

// The payload classes decode a plain result instead when the server sent one (an error, typically): the status
// is kept and the payload stays empty.
template <typename R>
std::unique_ptr<R> plainInstead(const JsonText& json, std::string_view ownClassName)
{
    // An answer that names the class itself cannot be recognised as the plain result; finding the name (near the
    // start, in the answer's "type") spares a scan of the whole answer.
    const std::string_view text = json.text();
    if (memmem(text.data(), text.size(), ownClassName.data(), ownClassName.size()) != nullptr)
        return nullptr;
    // Only a root whose type reads as "Result" is taken as the plain result; anything else falls
    // through to the payload class's own decoding.
    if (TTarvikResult::GetTypeJSON(text) != u"Result")
        return nullptr;
    // The plain result is decoded in full from the same text, and only its status members are
    // copied over.
    const auto plain = TTarvikResult::CreateFromJSON(json);
    auto result = std::make_unique<R>();
    result->IsError = plain->IsError;
    result->ErrorMessage = plain->ErrorMessage;
    result->ResultType = plain->ResultType;
    result->Result = nullptr;
    return result;
}

// Unknown keys are ignored. QueryBrowse is decoded as a data set against the answer's padded
// buffer.
void readBrowseMember(TTarvikBrowse& b, std::string_view key, od::value v, Context& context)
{
    if (key == "Caption") b.Caption = readText(v, key);
    else if (key == "Hint") b.Hint = readText(v, key);
    else if (key == "QueryBrowse") b.QueryBrowse = readDataSet(v, context.paddedEnd);
    else if (key == "CanModify") b.CanModify = readBool(v, key);
    else if (key == "MultiSelect") b.MultiSelect = readBool(v, key);
    else if (key == "ImageIndex") b.ImageIndex = readInt32(v, key);
    else if (key == "IsTransfer") b.IsTransfer = readBool(v, key);
    else if (key == "Attributes") {
        od::array array;
        // An Attributes member that is not an array, null included, leaves the list as it was.
        if (v.get_array().get(array))
            return;
        // Each element must be text; the strings are appended in array order.
        for (auto element : array)
            b.Attributes << readText(take(std::move(element), "Attributes"), key);
    }
    else if (key == "ActionName") b.ActionName = readText(v, key);
    else if (key == "WindowCaption") b.WindowCaption = readText(v, key);
    else if (key == "BrowseID") b.BrowseID = readInt32(v, key);
    else if (key == "BrowseIDDPSN") b.BrowseIDDPSN = readText(v, key);
    else if (key == "BrowseName") b.BrowseName = readText(v, key);
    else if (key == "MainTable") b.MainTable = readText(v, key);
    else if (key == "MainTablePublicName") b.MainTablePublicName = readText(v, key);
    else if (key == "RecordCount") b.RecordCount = readInt32(v, key);
}

// These overloads are picked by the declared type of the button's OnClick, so one readButtonMember
// serves both button classes.
void readOnClick(qint32& onClick, od::value v, std::string_view key) { onClick = readInt32(v, key); }
void readOnClick(QString& onClick, od::value v, std::string_view key) { onClick = readText(v, key); }

// Dialog and editor buttons differ only in what OnClick holds: a number there, a request name here.
template <typename Button>
void readButtonMember(Button& b, std::string_view key, od::value v, Context&)
{
    if (key == "CaptionTxt") b.CaptionTxt = readText(v, key);
    else if (key == "Caption") b.Caption = readText(v, key);
    else if (key == "Default") b.Default = readBool(v, key);
    else if (key == "ModalResult") b.ModalResult = readInt32(v, key);
    else if (key == "OnClick") readOnClick(b.OnClick, v, key);
    else if (key == "Hidden") b.Hidden = readBool(v, key);
    else if (key == "Info") b.Info = readText(v, key);
}

void readDialogMember(TTarvikDialog& d, std::string_view key, od::value v, Context& context)
{
    // Buttons are payload objects and may be references to buttons written earlier in the same
    // answer.
    if (key == "Caption") d.Caption = readText(v, key);
    else if (key == "Msg") d.Msg = readText(v, key);
    else if (key == "IconIndex") d.IconIndex = readInt32(v, key);
    else if (key == "SetFocus") d.SetFocus = readBool(v, key);
    else if (key == "SecretText") d.SecretText = readText(v, key);
    else if (key == "Buttons") readPayloadArray<TTarvikButton>(v, key, "TTarvikButton", context, d.Buttons, readButtonMember<TTarvikButton>);
}

// DefaultDate arrives as a plain number and is wrapped in TDateTime unchanged.
void readEditorItemMember(TEditorItemUserParameters& i, std::string_view key, od::value v, Context&)
{
    if (key == "CaptionTxt") i.CaptionTxt = readText(v, key);
    else if (key == "Caption") i.Caption = readText(v, key);
    else if (key == "Visible") i.Visible = readBool(v, key);
    else if (key == "Value") i.Value = readText(v, key);
    else if (key == "Number") i.Number = readInt32(v, key);
    else if (key == "Description") i.Description = readText(v, key);
    else if (key == "ItemType") i.ItemType = readInt32(v, key);
    else if (key == "TabCaption") i.TabCaption = readText(v, key);
    else if (key == "TabOrder") i.TabOrder = readInt32(v, key);
    else if (key == "ConversionType") i.ConversionType = readInt32(v, key);
    else if (key == "DefaultText") i.DefaultText = readText(v, key);
    else if (key == "TextMaxLength") i.TextMaxLength = readInt32(v, key);
    else if (key == "DefaultDate") i.DefaultDate = TDateTime{readDouble(v, key)};
    else if (key == "DefaultNumber") i.DefaultNumber = readDouble(v, key);
    else if (key == "DefaultBoolean") i.DefaultBoolean = readBool(v, key);
    else if (key == "DataViewNumber") i.DataViewNumber = readInt32(v, key);
    else if (key == "DataViewName") i.DataViewName = readText(v, key);
    else if (key == "TransferedAttribute") i.TransferedAttribute = readText(v, key);
    else if (key == "DefinedDataView") i.DefinedDataView = readInt32(v, key);
    else if (key == "Condition") i.Condition = readText(v, key);
    else if (key == "SQLScript") i.SQLScript = readText(v, key);
    else if (key == "PreSetFile") i.PreSetFile = readText(v, key);
    else if (key == "IDFilter") i.IDFilter = readInt32(v, key);
}

// Items and Buttons are read as payload arrays, so an editor's entries may be shared with other
// objects in the same answer.
void readEditorMember(TTarvikEditor& e, std::string_view key, od::value v, Context& context)
{
    if (key == "Caption") e.Caption = readText(v, key);
    else if (key == "IconIndex") e.IconIndex = readInt32(v, key);
    else if (key == "SetFocus") e.SetFocus = readBool(v, key);
    else if (key == "Items")
        readPayloadArray<TEditorItemUserParameters>(v, key, "TEditorItemUserParameters", context, e.Items, readEditorItemMember);
    else if (key == "Buttons")
        readPayloadArray<TEditorButton>(v, key, "TEditorButton", context, e.Buttons, readButtonMember<TEditorButton>);
}

} // namespace

// The empty handler leaves only the base members, and Version and Method are not kept.
std::unique_ptr<TTarvikResult> TTarvikResult::CreateFromJSON(const JsonText& json)
{
    return readResult<TTarvikResult>(json, "TTarvikResult", false, [](auto&, std::string_view, od::value, Context&) {});
}

// The value results (string, boolean, integer, date and time) differ only in how Result is read;
// each one ignores every other member of its own.
std::unique_ptr<TTarvikResultString> TTarvikResultString::CreateFromJSON(const JsonText& json)
{
    return readResult<TTarvikResultString>(json, "TTarvikResultString", false,
                                           [](auto& r, std::string_view key, od::value v, Context&) {
                                               if (key == "Result")
                                                   r.Result = readText(v, key);
                                           });
}

std::unique_ptr<TTarvikResultBoolean> TTarvikResultBoolean::CreateFromJSON(const JsonText& json)
{
    return readResult<TTarvikResultBoolean>(json, "TTarvikResultBoolean", false,
                                            [](auto& r, std::string_view key, od::value v, Context&) {
                                                if (key == "Result")
                                                    r.Result = readBool(v, key);
                                            });
}

std::unique_ptr<TTarvikResultInteger> TTarvikResultInteger::CreateFromJSON(const JsonText& json)
{
    return readResult<TTarvikResultInteger>(json, "TTarvikResultInteger", false,
                                            [](auto& r, std::string_view key, od::value v, Context&) {
                                                if (key == "Result")
                                                    r.Result = readInt32(v, key);
                                            });
}

std::unique_ptr<TTarvikResultDateTime> TTarvikResultDateTime::CreateFromJSON(const JsonText& json)
{
    return readResult<TTarvikResultDateTime>(json, "TTarvikResultDateTime", false,
                                             [](auto& r, std::string_view key, od::value v, Context&) {
                                                 if (key == "Result")
                                                     r.Result = TDateTime{readDouble(v, key)};
                                             });
}

// Keeps Version and Method, and reads FileType as well as Result.
std::unique_ptr<TTarvikResultStream> TTarvikResultStream::CreateFromJSON(const JsonText& json)
{
    return readResult<TTarvikResultStream>(
        json, "TTarvikResultStream", true, [](auto& r, std::string_view key, od::value v, Context&) {
            if (key == "Result") {
                // The text is wrapped without copying and decoded from base64 at once, while the
                // document that owns it is still alive inside readResult.
                const std::string_view base64 = readTextView(v, key);
                r.Result = QByteArray::fromBase64(QByteArray::fromRawData(base64.data(), qsizetype(base64.size())));
            } else if (key == "FileType") {
                r.FileType = readText(v, key);
            }
        });
}

// A plain result sent in place of a data set is recognised first; otherwise Result is decoded as a
// data set.
std::unique_ptr<TTarvikResultDataSet> TTarvikResultDataSet::CreateFromJSON(const JsonText& json)
{
    if (auto plain = plainInstead<TTarvikResultDataSet>(json, "TTarvikResultDataSet"))
        return plain;
    return readResult<TTarvikResultDataSet>(json, "TTarvikResultDataSet", true,
                                            [](auto& r, std::string_view key, od::value v, Context& context) {
                                                if (key == "Result")
                                                    r.Result = readDataSet(v, context.paddedEnd);
                                            });
}

// Result is decoded as a TTarvikBrowse payload through readBrowseMember; a null Result leaves it
// empty.
std::unique_ptr<TTarvikResultBrowse> TTarvikResultBrowse::CreateFromJSON(const JsonText& json)
{
    if (auto plain = plainInstead<TTarvikResultBrowse>(json, "TTarvikResultBrowse"))
        return plain;
    auto result = readResult<TTarvikResultBrowse>(
        json, "TTarvikResultBrowse", true, [](auto& r, std::string_view key, od::value v, Context& context) {
            if (key == "Result")
                r.Result = readPayload<TTarvikBrowse>(v, "TTarvikBrowse", context, readBrowseMember);
        });
    return result;
}

std::unique_ptr<TTarvikResultDialog> TTarvikResultDialog::CreateFromJSON(const JsonText& json)
{
    if (auto plain = plainInstead<TTarvikResultDialog>(json, "TTarvikResultDialog"))
        return plain;
    return readResult<TTarvikResultDialog>(json, "TTarvikResultDialog", true,
                                           [](auto& r, std::string_view key, od::value v, Context& context) {
                                               if (key == "Result")
                                                   r.Result = readPayload<TTarvikDialog>(v, "TTarvikDialog", context,
                                                                                         readDialogMember);
                                           });
}

// Unlike the other payload results, this one does not keep Version and Method.
std::unique_ptr<TTarvikResultEditor> TTarvikResultEditor::CreateFromJSON(const JsonText& json)
{
    if (auto plain = plainInstead<TTarvikResultEditor>(json, "TTarvikResultEditor"))
        return plain;
    // EditorType is set even when the document was null, but not on the plainInstead path, which
    // returns before this point.
    auto result = readResult<TTarvikResultEditor>(
        json, "TTarvikResultEditor", false, [](auto& r, std::string_view key, od::value v, Context& context) {
            if (key == "Result")
                r.Result = readPayload<TTarvikEditor>(v, "TTarvikEditor", context, readEditorMember);
        });
    // The editor's own type is not carried over; there is only one.
    result->EditorType = TTarvikEditorType::tetUserParameters;
    return result;
}
