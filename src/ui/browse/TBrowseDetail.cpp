/*
 * Fills a record's detail list, and builds the register lookup address for company numbers.
 * SetBrowseDetail walks the visible fields of one record and picks an item type for each field
 * from its smart type. The items are added between BeginUpdate and EndUpdate, held by an
 * UpdateBracket, so the update closes even when an item constructor throws. The first field with
 * text that is not a picture is highlighted, and its text becomes the name passed to later date
 * items.
 */
#include "browse/BrowseColumns.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseTable.h"
#include "browse/TListBoxItemTALNBrowseDetail.h"
#include "browse/TListBoxTALNDetail.h"
#include "screens/OpenUrl.h"
#include "screens/TAppSettings.h"
#include "screens/TScreenContext.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The register lookup of a company number. Blanks inside the number are not part of it; anything else is sent as
// the user sees it, encoded, so no value can change the address beyond the number.
QString registerLink(const TScreenContext& AContext, const QString& ANumber)
{
    QString number = ANumber;
    // Every whitespace character is removed, so "123 45 678" becomes "12345678" before it is
    // encoded.
    number.remove(QRegularExpression(u"\\s"_s));
    return u"http://%1/cgi-bin/ares/ares_es.cgi?ico=%2&xml=2"_s.arg(
        AContext.Settings().RegisterHost(), QString::fromLatin1(QUrl::toPercentEncoding(number)));
}

// Undoes an update bracket however the filling ends.
struct UpdateBracket
{
    explicit UpdateBracket(TListBoxTALNDetail* AList) : list(AList) { list->BeginUpdate(); }
    ~UpdateBracket() { list->EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;
    TListBoxTALNDetail* list;
};

} // namespace

void TBrowse::SetBrowseDetail(TScreenContext& AContext, const TBrowseTable& ABrowseQuery, int ARecNo,
                              TListBoxTALNDetail* ADetailListView)
{
    // Record numbers start at 1. Zero, a negative number, or one that RowOf cannot find returns
    // before the list is cleared, so the list keeps its entries.
    if (ARecNo <= 0 || !ADetailListView || ABrowseQuery.RowOf(ARecNo) < 0)
        return;
    const UpdateBracket bracket(ADetailListView);
    ADetailListView->Clear();

    // Pictures are sized to the window width less 40 pixels, at least 1. For example, a 400-pixel
    // window gives 360.
    const int maxWidth = std::max(1, AContext.Window().width() - 40);
    const int maxHeight = AContext.Window().height();
    bool highlightPending = true;
    QString eventName;
    for (int field = 0; field < ABrowseQuery.fieldCount(); ++field) {
        const ResultField& definition = ABrowseQuery.field(field);
        if (!definition.visible || definition.isHidden())
            continue;
        const FieldValue& value = ABrowseQuery.Value(ARecNo, field);
        const TSmartFieldType type = TListBoxItemTALNBrowseDetail::GetSmartFieldType(definition, value);
        const QString caption = definition.displayLabel.isEmpty() ? definition.name : definition.displayLabel;
        const bool blob = type == TSmartFieldType::stfPDF || TListBoxItemTALNBrowseDetail::IsSmartFieldImage(type);
        // PDF and picture fields carry raw bytes in the value, so they get no display text. The
        // empty text also keeps them from becoming the title.
        const QString text = blob ? QString() : ABrowseQuery.DisplayText(ARecNo, field);
        TListBoxItemTALNBrowseDetail* item = nullptr;
        switch (type) {
        case TSmartFieldType::stfPDF:
            item = new TListBoxItemTALNBrowseDetailPDF(AContext, maxHeight, std::get<QByteArray>(value), caption);
            break;
        case TSmartFieldType::stfJPG:
        case TSmartFieldType::stfPNG:
            // A picture re-arms the title, so the next field with text after it is highlighted as
            // well.
            highlightPending = true;
            item = new TListBoxItemTALNBrowseDetailImage(AContext, maxWidth, std::get<QByteArray>(value), caption);
            break;
        case TSmartFieldType::stfURL:
        case TSmartFieldType::stfEmail:
        case TSmartFieldType::stfPhone:
            item = new TListBoxItemTALNBrowseDetailURL(AContext, type, OpenUrl::DetectLinkKind(text, true), text,
                                                       caption);
            break;
        case TSmartFieldType::stfICO:
            item = new TListBoxItemTALNBrowseDetailURL(AContext, type, registerLink(AContext, ABrowseQuery.PlainText(ARecNo, field)),
                                                       text, caption);
            break;
        case TSmartFieldType::stfDate:
            // eventName is the title found so far. A date that comes before any title gets an
            // empty name.
            item = new TListBoxItemTALNBrowseDetailDate(AContext, eventName, std::get<TDateTime>(value), text,
                                                        caption);
            break;
        default:
            item = new TListBoxItemTALNBrowseDetail(AContext, text, caption);
            break;
        }
        ADetailListView->AddItem(item);
        // An empty value names nothing: the title is the first field after it (or after a picture) that has one.
        if (highlightPending && !TListBoxItemTALNBrowseDetail::IsSmartFieldImage(type) && !text.isEmpty()) {
            highlightPending = false;
            eventName = text;
            item->Highlight();
        }
    }
}
