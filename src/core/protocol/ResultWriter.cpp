/*
 * Serialises any result into the server's reflection format. Every object becomes {"type":
 * "unit.Class", "id": n, "fields": {...}}, and an object whose address was already written becomes
 * {"type", "ref": n} instead. ToJSON picks the top-level unit and class from GetType, then writes
 * the class-specific members before the base ones through the per-payload helpers. One
 * ReflectionWriter lives for one ToJSON call, so ids start at 1 for each answer and a reference
 * only points to an object written earlier in the same output.
 */
#include "protocol/ResultTypes.h"

#include "protocol/DataSetCodec.h"
#include "protocol/JsonWriter.h"

#include <unordered_map>

namespace {

// Writes objects in the reflection format, numbering each and writing an object met again as a reference.
class ReflectionWriter final
{
public:
    // Public so that helpers can write keys and values that need no object wrapper, such as null
    // payloads or arrays of strings.
    JsonWriter out;

    // writeFields is called inside the braces of "fields" and must write only key-value pairs.
    template <typename WriteFields>
    void object(std::string_view unit, std::string_view className, const void* identity, WriteFields&& writeFields)
    {
        const std::string type = std::string(unit) + '.' + std::string(className);
        // A null identity is never recorded, so such an object is always written in full and is
        // never referenced.
        if (identity != nullptr) {
            if (const auto seen = m_ids.find(identity); seen != m_ids.end()) {
                out.beginObject();
                out.key("type");
                out.string(type);
                out.key("ref");
                out.number(static_cast<long long>(seen->second));
                out.endObject();
                return;
            }
        }
        // Ids rise from 1 in writing order: the top object takes 1, and a browse inside it takes
        // 2.
        const int id = ++m_lastId;
        // Recorded before the fields are written, so an object reached again from within its own
        // fields becomes a reference instead of recursing without end.
        if (identity != nullptr)
            m_ids.emplace(identity, id);
        out.beginObject();
        out.key("type");
        out.string(type);
        out.key("id");
        out.number(static_cast<long long>(id));
        out.key("fields");
        out.beginObject();
        writeFields();
        out.endObject();
        out.endObject();
    }

    void text(std::string_view key, const QString& value)
    {
        out.key(key);
        out.string(value);
    }
    void boolean(std::string_view key, bool value)
    {
        out.key(key);
        out.boolean(value);
    }
    void integer(std::string_view key, long long value)
    {
        out.key(key);
        out.number(value);
    }
    void real(std::string_view key, double value)
    {
        out.key(key);
        out.number(value);
    }
    // A missing table is written as JSON null; otherwise DataSetToJSON writes the table straight
    // into the same stream.
    void table(std::string_view key, const ResultTable* table)
    {
        out.key(key);
        if (table == nullptr)
            out.null();
        else
            DataSetToJSON(*table, out);
    }
    // writeOne receives each shared pointer as stored and writes one array element.
    template <typename T, typename WriteOne>
    void array(std::string_view key, const std::vector<std::shared_ptr<T>>& items, WriteOne&& writeOne)
    {
        out.key(key);
        out.beginArray();
        for (const auto& item : items)
            writeOne(item);
        out.endArray();
    }

private:
    // Keyed by address, so only the same object, not equal content, produces a reference.
    std::unordered_map<const void*, int> m_ids;
    int m_lastId = 0;
};

// The base members, written after the class-specific ones within the same fields object.
void writeBase(ReflectionWriter& w, const TTarvikResult& r)
{
    w.text("Version", r.Version);
    w.text("Method", r.Method);
    w.boolean("IsError", r.IsError);
    w.text("ErrorMessage", r.ErrorMessage);
    w.text("ResultType", ResultTypeName(r.ResultType));
    // tdtTime is written as tdtDateTime, matching the one class that both decode to.
    w.text("DataType", DataTypeName(r.DataType == TTarvikDataType::tdtTime ? TTarvikDataType::tdtDateTime : r.DataType));
}

// Writes the "Result" key itself, then either null or the browse object, whose address decides
// whether it is written in full or as a reference.
void writeBrowse(ReflectionWriter& w, const std::shared_ptr<TTarvikBrowse>& b)
{
    w.out.key("Result");
    if (!b) {
        w.out.null();
        return;
    }
    w.object("TarvikResultTypes.ResultBrowse", "TTarvikBrowse", b.get(), [&] {
        w.text("Caption", b->Caption);
        w.text("Hint", b->Hint);
        w.table("QueryBrowse", b->QueryBrowse.get());
        w.boolean("CanModify", b->CanModify);
        w.boolean("MultiSelect", b->MultiSelect);
        w.integer("ImageIndex", b->ImageIndex);
        w.boolean("IsTransfer", b->IsTransfer);
        // Attributes is a plain array of strings, not a reflection object.
        w.out.key("Attributes");
        w.out.beginArray();
        for (const QString& attribute : b->Attributes)
            w.out.string(attribute);
        w.out.endArray();
        w.text("ActionName", b->ActionName);
        w.text("WindowCaption", b->WindowCaption);
        w.integer("BrowseID", b->BrowseID);
        w.text("BrowseIDDPSN", b->BrowseIDDPSN);
        w.text("BrowseName", b->BrowseName);
        w.text("MainTable", b->MainTable);
        w.text("MainTablePublicName", b->MainTablePublicName);
        w.integer("RecordCount", b->RecordCount);
    });
}

// The overload follows the declared type of the button's OnClick, so one button class writes a
// number and another writes text under the same key.
void writeOnClick(ReflectionWriter& w, qint32 onClick) { w.integer("OnClick", onClick); }
void writeOnClick(ReflectionWriter& w, const QString& onClick) { w.text("OnClick", onClick); }

// The identity is the button's own address, so a button met twice in one answer is written once
// and then referenced.
template <typename Button>
void writeButton(ReflectionWriter& w, std::string_view unit, std::string_view className, const Button& b)
{
    w.object(unit, className, &b, [&] {
        w.text("CaptionTxt", b.CaptionTxt);
        w.text("Caption", b.Caption);
        w.boolean("Default", b.Default);
        w.integer("ModalResult", b.ModalResult);
        writeOnClick(w, b.OnClick);
        w.boolean("Hidden", b.Hidden);
        w.text("Info", b.Info);
    });
}

void writeDialog(ReflectionWriter& w, const std::shared_ptr<TTarvikDialog>& d)
{
    w.out.key("Result");
    if (!d) {
        w.out.null();
        return;
    }
    w.object("TarvikResultTypes.ResultDialog", "TTarvikDialog", d.get(), [&] {
        w.text("Caption", d->Caption);
        w.text("Msg", d->Msg);
        w.integer("IconIndex", d->IconIndex);
        w.boolean("SetFocus", d->SetFocus);
        w.text("SecretText", d->SecretText);
        w.array("Buttons", d->Buttons, [&](const std::shared_ptr<TTarvikButton>& b) {
            writeButton(w, "TarvikResultTypes.ResultDialog", "TTarvikButton", *b);
        });
    });
}

// Writes the fields only; writeEditor wraps them in the item's object.
void writeEditorItem(ReflectionWriter& w, const TEditorItemUserParameters& i)
{
    w.text("CaptionTxt", i.CaptionTxt);
    w.text("Caption", i.Caption);
    w.boolean("Visible", i.Visible);
    w.text("Value", i.Value);
    w.integer("Number", i.Number);
    w.text("Description", i.Description);
    w.integer("ItemType", i.ItemType);
    w.text("TabCaption", i.TabCaption);
    w.integer("TabOrder", i.TabOrder);
    w.integer("ConversionType", i.ConversionType);
    w.text("DefaultText", i.DefaultText);
    w.integer("TextMaxLength", i.TextMaxLength);
    // Dates are written as their day count, so a DefaultDate of 1.5 stands for 31 December 1899 at
    // noon.
    w.real("DefaultDate", i.DefaultDate.days);
    w.real("DefaultNumber", i.DefaultNumber);
    w.boolean("DefaultBoolean", i.DefaultBoolean);
    w.integer("DataViewNumber", i.DataViewNumber);
    w.text("DataViewName", i.DataViewName);
    w.text("TransferedAttribute", i.TransferedAttribute);
    w.integer("DefinedDataView", i.DefinedDataView);
    w.text("Condition", i.Condition);
    w.text("SQLScript", i.SQLScript);
    w.text("PreSetFile", i.PreSetFile);
    w.integer("IDFilter", i.IDFilter);
}

void writeEditor(ReflectionWriter& w, const std::shared_ptr<TTarvikEditor>& e)
{
    w.out.key("Result");
    if (!e) {
        w.out.null();
        return;
    }
    // Items and buttons share the editor's unit, so their type texts read
    // TarvikResultTypes.ResultEditor.TEditorItemUserParameters and
    // TarvikResultTypes.ResultEditor.TEditorButton.
    static constexpr std::string_view Unit = "TarvikResultTypes.ResultEditor";
    w.object(Unit, "TTarvikEditor", e.get(), [&] {
        w.text("Caption", e->Caption);
        w.integer("IconIndex", e->IconIndex);
        w.boolean("SetFocus", e->SetFocus);
        w.array("Items", e->Items, [&](const std::shared_ptr<TEditorItemUserParameters>& item) {
            // An item's address is its identity, so the same item shared twice becomes a
            // reference.
            w.object(Unit, "TEditorItemUserParameters", item.get(), [&] { writeEditorItem(w, *item); });
        });
        w.array("Buttons", e->Buttons, [&](const std::shared_ptr<TEditorButton>& b) {
            writeButton(w, Unit, "TEditorButton", *b);
        });
    });
}

} // namespace

std::string TTarvikResult::ToJSON() const
{
    ReflectionWriter w;
    // this is never null, so GetType returns "Result" or a subclass name, never "Unknown".
    const QString className = GetType(this);
    const bool plain = className == u"Result";
    // A browse gives class TTarvikResultBrowse in unit TarvikResultTypes.ResultBrowse, so its type
    // text is TarvikResultTypes.ResultBrowse.TTarvikResultBrowse; the plain class gives
    // TarvikResultTypes.Result.TTarvikResult.
    const std::string name = plain ? "TTarvikResult" : "TTarvikResult" + className.toStdString();
    const std::string unit = plain ? "TarvikResultTypes.Result" : "TarvikResultTypes.Result" + className.toStdString();
    // A null identity keeps the top object out of reference tracking, and it always takes id 1.
    w.object(unit, name, nullptr, [&] {
        if (const auto* s = dynamic_cast<const TTarvikResultString*>(this)) {
            w.text("Result", s->Result);
        } else if (const auto* b = dynamic_cast<const TTarvikResultBoolean*>(this)) {
            w.boolean("Result", b->Result);
        } else if (const auto* i = dynamic_cast<const TTarvikResultInteger*>(this)) {
            w.integer("Result", i->Result);
        } else if (const auto* d = dynamic_cast<const TTarvikResultDateTime*>(this)) {
            // Date-times are written as their day count.
            w.real("Result", d->Result.days);
        } else if (const auto* st = dynamic_cast<const TTarvikResultStream*>(this)) {
            w.text("FileType", st->FileType);
            w.out.key("Result");
            // Stream bytes go out as Base64 text.
            w.out.string(st->Result.toBase64());
        } else if (const auto* ds = dynamic_cast<const TTarvikResultDataSet*>(this)) {
            w.table("Result", ds->Result.get());
        } else if (const auto* br = dynamic_cast<const TTarvikResultBrowse*>(this)) {
            writeBrowse(w, br->Result);
        } else if (const auto* dl = dynamic_cast<const TTarvikResultDialog*>(this)) {
            writeDialog(w, dl->Result);
        } else if (const auto* ed = dynamic_cast<const TTarvikResultEditor*>(this)) {
            writeEditor(w, ed->Result);
            // EditorType follows the editor payload inside the same fields object.
            w.text("EditorType", EditorTypeName(ed->EditorType));
        }
        // A plain TTarvikResult matches no branch above and writes only these base members.
        writeBase(w, *this);
    });
    return w.out.take();
}
