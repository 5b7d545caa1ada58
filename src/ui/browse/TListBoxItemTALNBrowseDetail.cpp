/*
 * Builds one entry of a record's detail: a caption label, a plain-text value label, an action
 * button that starts hidden, and a hidden content area. The protected base constructor lays out
 * these widgets. Each concrete constructor then sets the value text, calls Announce so screen
 * readers hear caption and value, and calls ShowButton where an action applies. A button click
 * reaches the virtual ButtonClicked: link entries hand their link to OpenUrl, and date entries
 * write a calendar file and share it inside Guarded, which turns a thrown std::exception into an
 * error message. GetSmartFieldType decides which kind of entry a field's value gets.
 */
#include "browse/TListBoxItemTALNBrowseDetail.h"

#include "browse/BrowseColumns.h"
#include "browse/BrowseTexts.h"
#include "browse/DetailImages.h"
#include "browse/TListViewItemTALNBrowse.h"
#include "runner/RequestHost.h"
#include "screens/OpenUrl.h"
#include "screens/ScreenTexts.h"
#include "screens/TScreenContext.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor Accent(0xE8, 0x4F, 0x0F);
const QColor Brand(0x00, 0x83, 0xB3);

// Lines as the value holds them, whatever convention it follows (CR LF, CR alone, LF alone).
QString normalisedLines(QString AText)
{
    // CR LF must be replaced before a lone CR, otherwise "a\r\nb" would end up with two breaks
    // instead of "a\nb".
    AText.replace(u"\r\n"_s, u"\n"_s);
    AText.replace(u'\r', u'\n');
    return AText;
}

// Enter presses a focused button as Space does.
class EnterPresses final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed only on the action button, so the watched object is that QToolButton. Returning
    // true consumes the key press.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                static_cast<QToolButton*>(AWatched)->click();
                return true;
            }
        }
        return false;
    }
};

bool isStringKind(TFieldType AType)
{
    return AType == TFieldType::ftString || AType == TFieldType::ftWideString || AType == TFieldType::ftFixedChar
           || AType == TFieldType::ftFixedWideChar;
}

bool isBlobKind(TFieldType AType)
{
    switch (AType) {
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftTypedBinary:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftOraBlob:
    case TFieldType::ftStream:
        return true;
    default:
        return false;
    }
}

} // namespace

TListBoxItemTALNBrowseDetail::TListBoxItemTALNBrowseDetail(TScreenContext& AContext, const QString& ADescription)
    : m_context(AContext)
{
    setObjectName(u"ListBoxItemDetail"_s);
    // The entry itself takes no focus; keyboard focus goes to the action button, which has
    // StrongFocus.
    setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* main = new QHBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(10, 5, 5, 5);
    text->setSpacing(2);

    m_description = new QLabel(ADescription, this);
    m_description->setObjectName(u"lblDetailDescription"_s);
    m_description->setTextFormat(Qt::PlainText);
    QFont small = m_description->font();
    small.setPixelSize(12);
    m_description->setFont(small);
    QPalette accent = m_description->palette();
    accent.setColor(QPalette::WindowText, Accent);
    m_description->setPalette(accent);
    text->addWidget(m_description);

    m_value = new QLabel(this);
    m_value->setObjectName(u"lblDetailValue"_s);
    m_value->setTextFormat(Qt::PlainText); // a value is never markup, whatever it holds
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont large = m_value->font();
    large.setPixelSize(16);
    m_value->setFont(large);
    m_value->setMinimumHeight(24);
    text->addWidget(m_value);
    main->addLayout(text, 1);

    m_button = new QToolButton(this);
    m_button->setObjectName(u"btnDetailAction"_s);
    // With EntryHeight at 55, the button is 45 px square and its icon 35 px.
    m_button->setFixedSize(EntryHeight - 10, EntryHeight - 10);
    m_button->setIconSize(QSize(EntryHeight - 20, EntryHeight - 20));
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::StrongFocus);
    // The filter is parented to the button and is deleted with it.
    m_button->installEventFilter(new EnterPresses(m_button));
    m_button->hide();
    // Routed through the virtual ButtonClicked so each subclass's override runs; the base version
    // does nothing.
    connect(m_button, &QToolButton::clicked, this, [this] { ButtonClicked(); });
    main->addWidget(m_button, 0, Qt::AlignTop);
    main->addSpacing(5);
    column->addLayout(main);

    m_content = new QWidget(this);
    m_content->setObjectName(u"layDetailContent"_s);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(10, 0, 10, 5);
    m_content->hide();
    column->addWidget(m_content);

    setMinimumHeight(EntryHeight);
    // Names the entry by its caption alone until a constructor that sets a value calls Announce
    // again.
    Announce(QString());
}

TListBoxItemTALNBrowseDetail::TListBoxItemTALNBrowseDetail(TScreenContext& AContext, const QString& AValue,
                                                           const QString& ADescription)
    : TListBoxItemTALNBrowseDetail(AContext, ADescription)
{
    // The normalised text is used both for display and for the accessible name, so both hold the
    // same lines.
    const QString value = normalisedLines(AValue);
    m_value->setWordWrap(true);
    m_value->setText(value);
    Announce(value);
}

TSmartFieldType TListBoxItemTALNBrowseDetail::GetSmartFieldType(const ResultField& AField, const FieldValue& AValue)
{
    if (isStringKind(AField.dataType)) {
        // A value that is not a QString is treated as empty text.
        const QString* text = std::get_if<QString>(&AValue);
        const QString value = text ? *text : QString();
        // The name is compared upper-cased, so "ico" or "Ico" also match. This check comes before
        // link detection, so a non-empty ICO value never becomes a phone or URL entry.
        if (AField.name.toUpper() == u"ICO"_s && !value.isEmpty())
            return TSmartFieldType::stfICO;
        const QString kind = OpenUrl::DetectLinkKind(value, false);
        if (kind == u"mailto"_s)
            return TSmartFieldType::stfEmail;
        if (kind == u"http"_s || kind == u"https"_s)
            return TSmartFieldType::stfURL;
        if (kind == u"tel"_s)
            return TSmartFieldType::stfPhone;
        return TSmartFieldType::stfUnknown;
    }
    // A null date holds no TDateTime and falls to stfUnknown.
    if (AField.dataType == TFieldType::ftDate || AField.dataType == TFieldType::ftDateTime
        || AField.dataType == TFieldType::ftTimeStamp)
        // An empty date is no moment to put in a calendar.
        return std::holds_alternative<TDateTime>(AValue) ? TSmartFieldType::stfDate : TSmartFieldType::stfUnknown;
    if (isBlobKind(AField.dataType)) {
        const QByteArray* bytes = std::get_if<QByteArray>(&AValue);
        // A blob value that is not a QByteArray is classified as an empty byte array.
        switch (BrowseColumns::ClassifyBlob(bytes ? *bytes : QByteArray())) {
        case BrowseColumns::BlobKind::Pdf:
            return TSmartFieldType::stfPDF;
        case BrowseColumns::BlobKind::Png:
            return TSmartFieldType::stfPNG;
        case BrowseColumns::BlobKind::Jpeg:
            return TSmartFieldType::stfJPG;
        case BrowseColumns::BlobKind::None:
            break;
        }
    }
    return TSmartFieldType::stfUnknown;
}

bool TListBoxItemTALNBrowseDetail::IsSmartFieldImage(TSmartFieldType AType)
{
    return AType == TSmartFieldType::stfJPG || AType == TSmartFieldType::stfPNG;
}

void TListBoxItemTALNBrowseDetail::Highlight()
{
    QFont bold = m_value->font();
    bold.setBold(true);
    m_value->setFont(bold);
    QPalette brand = m_value->palette();
    brand.setColor(QPalette::WindowText, Brand);
    m_value->setPalette(brand);
}

void TListBoxItemTALNBrowseDetail::ShowButton(int AGlyph, QString (*AName)(int ALanguage))
{
    const std::vector<QPixmap>& images = DetailImages::ImageListDetail();
    // A glyph outside the image list leaves the icon unchanged, but the button is still named and
    // shown.
    if (AGlyph >= 0 && AGlyph < int(images.size()))
        m_button->setIcon(QIcon(images[std::size_t(AGlyph)]));
    // The name function is kept so RefreshTexts can rename the button when the language changes;
    // before this, RefreshTexts returns without doing anything.
    m_buttonName = AName;
    RefreshTexts(m_context.LanguageIndex());
    m_button->show();
}

void TListBoxItemTALNBrowseDetail::RefreshTexts(int ALanguage)
{
    if (!m_buttonName)
        return;
    m_button->setAccessibleName(m_buttonName(ALanguage));
    m_button->setToolTip(m_button->accessibleName());
}

void TListBoxItemTALNBrowseDetail::Announce(const QString& AValue)
{
    // The entry and its value label get the same name, so a screen reader gives caption and value
    // whichever of them it reaches.
    setAccessibleName(BrowseTexts::Entry(m_context.LanguageIndex(), m_description->text(), AValue));
    m_value->setAccessibleName(accessibleName());
}

void TListBoxItemTALNBrowseDetail::Guarded(const std::function<void()>& AWork) const
{
    try {
        AWork();
    } catch (const std::exception& failure) {
        // Only std::exception is caught here; the text of what() is read as UTF-8.
        m_context.Requests().ShowError(QString::fromUtf8(failure.what()));
    }
}

// ---- Links -----------------------------------------------------------------------------------------------------

TListBoxItemTALNBrowseDetailURL::TListBoxItemTALNBrowseDetailURL(TScreenContext& AContext, TSmartFieldType AFieldType,
                                                                 const QString& ALink, const QString& AValue,
                                                                 const QString& ADescription)
    : TListBoxItemTALNBrowseDetail(AContext, ADescription), m_link(ALink)
{
    // Unlike the plain-text entry, this value is neither normalised nor word-wrapped.
    Value()->setText(AValue);
    Announce(AValue);
    switch (AFieldType) {
    case TSmartFieldType::stfEmail:
        ShowButton(DetailImages::Email, &BrowseTexts::WriteEmail);
        break;
    case TSmartFieldType::stfPhone:
        ShowButton(DetailImages::Phone, &BrowseTexts::Call);
        break;
    case TSmartFieldType::stfICO:
        ShowButton(DetailImages::Ico, &BrowseTexts::LookUpCompany);
        break;
    case TSmartFieldType::stfLocation:
        ShowButton(DetailImages::Location, &BrowseTexts::OpenLink);
        break;
    // stfURL and every type not listed above get the web-link glyph and the "open link" name.
    default:
        ShowButton(DetailImages::Url, &BrowseTexts::OpenLink);
        break;
    }
}

void TListBoxItemTALNBrowseDetailURL::ButtonClicked()
{
    // An empty link makes the click do nothing, with no message.
    if (m_link.isEmpty())
        return;
    if (!OpenUrl::Open(m_link))
        Context().Requests().ShowError(Context().Text(ScreenTexts::LinkOpenFailed.toString()).arg(m_link));
}

// ---- Dates -----------------------------------------------------------------------------------------------------

TListBoxItemTALNBrowseDetailDate::TListBoxItemTALNBrowseDetailDate(TScreenContext& AContext,
                                                                   const QString& AEventName, TDateTime ADate,
                                                                   const QString& AValue, const QString& ADescription)
    : TListBoxItemTALNBrowseDetail(AContext, ADescription), m_date(ADate), m_eventName(AEventName)
{
    Value()->setText(AValue);
    Announce(AValue);
    ShowButton(DetailImages::Date, &BrowseTexts::AddToCalendar);
}

void TListBoxItemTALNBrowseDetailDate::ButtonClicked()
{
    Guarded([this] {
        // An event needs a title: a record whose first field is this date names it by the field's caption.
        const QString name = m_eventName.isEmpty() ? Description()->text() : m_eventName;
        // DateSetToiCal returns the path of the file it wrote. A failure it or ShareFile throws is
        // shown by Guarded instead of leaving the handler.
        const QString path = TListViewItemTALNBrowse::DateSetToiCal(name, m_date);
        TListViewItemTALNBrowse::ShareFile(Context(), path, u"text/calendar"_s);
    });
}
