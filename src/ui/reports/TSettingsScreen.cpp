/*
 * Builds the system-parameters screen as a scroll area holding one custom button row per entry of
 * SettingsRows::OnScreen, in that order, each painting its caption above its value. A click is
 * routed by the row's tag: the two date tags open a date picker through TSettings, and every other
 * known tag asks the server to change the row's parameter through TSettings::ChangeMetaData.
 * Captions come from the context's dictionary in RefreshTexts, while values arrive through
 * SetValue from outside this file. The date picker is a window-modal dialog named DateEditHelper,
 * parented to the main window so DateEditHelper() can find it again by name.
 */
#include "reports/TSettingsScreen.h"

#include "reports/ReportsHelp.h"
#include "reports/ReportsTexts.h"
#include "reports/TSettings.h"
#include "reports/TSettingsRows.h"
#include "screens/Dialogs.h"
#include "screens/TScreenContext.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Colour of each row's bold value text.
constexpr QRgb BrandBlue = 0xFF0083B3;
} // namespace

// The object name comes from the row definition, so the row can be found by name; StrongFocus lets
// Tab and the keyboard reach it.
TSettingsRowItem::TSettingsRowItem(int ATag, const QString& AName, QWidget* AParent)
    : QAbstractButton(AParent), m_tag(ATag)
{
    setObjectName(AName);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(RowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TSettingsRowItem::SetCaption(const QString& ACaption)
{
    m_caption = ACaption;
    announce();
}

void TSettingsRowItem::SetValue(const QString& AValue)
{
    m_value = AValue;
    announce();
}

void TSettingsRowItem::SetLanguage(int ALanguage)
{
    m_language = ALanguage;
    announce();
}

// Every setter ends here, so the accessible name, the tooltip and the painting all follow the
// latest caption, value and language together; the accessible name is built from all three by
// ReportsTexts.
void TSettingsRowItem::announce()
{
    setAccessibleName(ReportsTexts::SettingsRow(m_language, m_caption, m_value));
    setToolTip(m_value);
    update();
}

QSize TSettingsRowItem::sizeHint() const
{
    return {240, RowHeight};
}

// Return and Enter click the row; every other key goes to QAbstractButton, which also handles
// Space.
void TSettingsRowItem::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(AEvent);
}

void TSettingsRowItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Inset 12 px on the left and 32 px on the right to leave room for the arrow; with RowHeight
    // 55 the area is 47 px high, so caption and value each get a 23 px band (y 4 to 27 and 27 to
    // 50).
    const QRect area = rect().adjusted(12, 4, -32, -4);
    if (isDown())
        p.fillRect(rect(), palette().midlight());
    // Painted after the pressed fill, so a focused, pressed row shows the focus colour.
    if (hasFocus())
        p.fillRect(rect(), palette().highlight().color().lighter(190));
    QFont caption = font();
    caption.setPixelSize(13);
    p.setFont(caption);
    p.setPen(palette().text().color());
    p.drawText(QRect(area.left(), area.top(), area.width(), area.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_caption, Qt::ElideRight, area.width()));
    QFont value = font();
    value.setPixelSize(15);
    value.setBold(true);
    p.setFont(value);
    p.setPen(QColor::fromRgba(BrandBlue));
    p.drawText(QRect(area.left(), area.top() + area.height() / 2, area.width(), area.height() / 2),
               Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(m_value, Qt::ElideRight, area.width()));
    // The "more" accessory.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().mid().color(), 2));
    // The chevron's tip sits 14 px from the right edge at mid height; its two strokes go back 6 px
    // and 7 px up and down.
    const QPointF tip(width() - 14, height() / 2.0);
    p.drawLine(tip + QPointF(-6, -7), tip);
    p.drawLine(tip + QPointF(-6, 7), tip);
    p.setPen(palette().mid().color());
    // The separator along the bottom pixel row starts 12 px in, level with the text.
    p.drawLine(12, height() - 1, width(), height() - 1);
}

TSettingsScreen::TSettingsScreen(TScreenContext& AContext) : TScreen(u"TabItemSettings"_s, AContext)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QScrollArea(this);
    m_list->setObjectName(u"ListBoxSettings"_s);
    // Resizable content makes each row as wide as the viewport, so the elided texts use the full
    // width.
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget(m_list);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const TSettingsRowDef& def : SettingsRows::OnScreen) {
        auto* row = new TSettingsRowItem(def.Tag, def.Row.toString(), rows);
        column->addWidget(row);
        m_rows.push_back(row);
        // The lambda captures its own row, so the handler knows which parameter was tapped.
        connect(row, &QAbstractButton::clicked, this, [this, row] { ListBoxSettingsItemClick(row); });
    }
    // The trailing stretch keeps the rows packed at the top when the viewport is taller than
    // twelve rows.
    column->addStretch();
    m_list->setWidget(rows);
    layout->addWidget(m_list);
    // Fills the captions once, because the rows are created with empty texts.
    RefreshTexts();
}

std::vector<THelpLayerDef> TSettingsScreen::HelpLayers() const
{
    return ReportsHelp::Settings();
}

// Linear search over the rows built in the constructor; a tag that no row has gives null.
TSettingsRowItem* TSettingsScreen::RowByTag(int ATag) const
{
    for (TSettingsRowItem* row : m_rows) {
        if (row->Tag() == ATag)
            return row;
    }
    return nullptr;
}

void TSettingsScreen::ListBoxSettingsItemClick(TSettingsRowItem* ARow)
{
    if (!ARow)
        return;
    // The two date tags are checked before the list lookup, so they never reach ChangeMetaData; a
    // tag missing from OnScreen does nothing.
    if (ARow->Tag() == SettingsRows::DateOfTPVTag)
        TSettings::ChangeDateOfTPV1(Context());
    else if (ARow->Tag() == SettingsRows::AssetsDateTag)
        TSettings::ChangeAssetsDate(Context());
    else if (const TSettingsRowDef* def = SettingsRows::ByTag(ARow->Tag()))
        TSettings::ChangeMetaData(Context(), def->Parameter.toString());
}

QDialog* TSettingsScreen::DateEditHelper() const
{
    // A picker that is closed but not yet deleted is skipped, because only a visible one counts.
    for (QDialog* dialog : Context().Window().findChildren<QDialog*>(u"DateEditHelper"_s)) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

void TSettingsScreen::OpenDatePicker(QDate AStart, std::function<void(QDate)> AOnChange)
{
    // Parented to the main window, not to this screen, so DateEditHelper() finds it by object
    // name.
    auto* dialog = new QDialog(&Context().Window());
    dialog->setObjectName(u"DateEditHelper"_s);
    dialog->setWindowTitle(Context().Window().windowTitle());
    auto* layout = new QVBoxLayout(dialog);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(u"DateEditHelperCalendar"_s);
    calendar->setSelectedDate(AStart);
    calendar->setGridVisible(true);
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    layout->addWidget(buttons);
    Dialogs::UseInterfaceTexts(Context(), *dialog);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // A double click or Enter on a day confirms it, as on a phone's picker.
    connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    // open() returns at once; window modality blocks only the main window, and WA_DeleteOnClose
    // frees the dialog after it closes.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only accepted is connected, so a cancel never calls AOnChange; with this screen as the
    // context, the callback is dropped if the screen is destroyed first.
    connect(dialog, &QDialog::accepted, this,
            [calendar, AOnChange = std::move(AOnChange)] { AOnChange(calendar->selectedDate()); });
    dialog->open();
    calendar->setFocus();
}

void TSettingsScreen::RefreshTexts()
{
    // The language is set before each caption, so the last re-announcement already uses both new
    // texts.
    const int language = Context().LanguageIndex();
    m_list->setAccessibleName(ReportsTexts::SettingsList(language));
    for (TSettingsRowItem* row : m_rows) {
        // Never null here, since every row was built from an entry of OnScreen.
        const TSettingsRowDef* def = SettingsRows::ByTag(row->Tag());
        row->SetLanguage(language);
        row->SetCaption(Context().Text(def->CaptionKey.toString()));
    }
}
