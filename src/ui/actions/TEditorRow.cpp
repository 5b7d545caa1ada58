/*
 * Builds the widgets of the editor's rows: a picture label, a date field, and the row frame
 * holding a caption over a body. The picture keeps the full image and recomputes a scaled pixmap
 * on each SetImage and resize. The date field reads and writes through EditorValues, so typed and
 * picked dates share one format, and its button opens a calendar in a popup menu.
 */
#include "actions/TEditorRow.h"

#include "actions/EditorValues.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

TEditorPicture::TEditorPicture(QWidget* AParent) : QLabel(AParent)
{
    setObjectName(u"imgEditor"_s);
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(60);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setStyleSheet(u"TEditorPicture { background: #F2F4F5; border: 1px solid #D0D4D8; }"_s);
}

void TEditorPicture::SetImage(const QImage& AImage)
{
    m_image = AImage;
    showScaled();
}

void TEditorPicture::resizeEvent(QResizeEvent* AEvent)
{
    QLabel::resizeEvent(AEvent);
    showScaled();
}

void TEditorPicture::showScaled()
{
    // Two pixels are taken for the one-pixel border on each side, so a label of 2 or less has no
    // room; a 102×62 label shows the image fitted into 100×60 with its aspect kept.
    if (m_image.isNull() || width() <= 2 || height() <= 2) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(
        m_image.scaled(size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

TEditorDateEdit::TEditorDateEdit(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(u"dteEditor"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(u"edtEditorDate"_s);
    m_edit->setPlaceholderText(u"d.m.rrrr"_s);
    row->addWidget(m_edit, 1);
    m_button = new QToolButton(this);
    m_button->setObjectName(u"btnEditorCalendar"_s);
    m_button->setText(u"…"_s);
    m_button->setFixedWidth(36);
    row->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &TEditorDateEdit::openCalendar);
}

QString TEditorDateEdit::Text() const
{
    return m_edit->text();
}

void TEditorDateEdit::SetText(const QString& AText)
{
    // A date the field can read is shown in its own format; anything else stays as it came, for the check to
    // report.
    const auto date = EditorValues::ParseDate(AText);
    m_edit->setText(date ? EditorValues::DateText(*date) : AText.trimmed());
}

void TEditorDateEdit::openCalendar()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(u"EditorCalendarPopup"_s);
    // The menu deletes itself on close, so each click builds a fresh popup and none pile up.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(menu);
    calendar->setObjectName(u"EditorCalendar"_s);
    calendar->setAccessibleName(m_button->accessibleName());
    // The calendar starts on the typed date only when it can be read; otherwise it keeps its
    // default selection.
    if (const auto date = EditorValues::ParseDate(m_edit->text()))
        calendar->setSelectedDate(*date);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(calendar);
    menu->addAction(action);
    connect(calendar, &QCalendarWidget::activated, menu, [this, menu](QDate ADate) {
        // The edit may have been made read-only until tapped, and a picked date counts as such a
        // tap.
        m_edit->setReadOnly(false);
        m_edit->setText(EditorValues::DateText(ADate));
        menu->close();
        m_edit->setFocus(Qt::PopupFocusReason);
    });
    // Chaining the signals makes a single click pick a date just as activation does.
    connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
    // The popup opens below the button, shifted left by 280 minus the button's width: with the
    // 36-pixel button it starts 244 pixels left of the button.
    menu->popup(m_button->mapToGlobal(QPoint(m_button->width() - 280, m_button->height())));
    calendar->setFocus();
}

TEditorRow::TEditorRow(int AType, const QString& ACaption, QWidget* AParent)
    : QFrame(AParent), m_type(AType), m_caption(ACaption)
{
    setObjectName(u"EditorRow"_s);
    // The type is kept both in m_type, for Tag(), and as the "tag" property.
    setProperty("tag", AType);
    setFrameShape(QFrame::NoFrame);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);
    m_label = new QLabel(ACaption, this);
    m_label->setObjectName(u"lblEditorCaption"_s);
    m_label->setWordWrap(true);
    m_label->setStyleSheet(u"color: #0083B3; font-weight: bold;"_s);
    column->addWidget(m_label);
    m_body = new QWidget(this);
    auto* body = new QHBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(6);
    // The body takes stretch 1, so it gets the height left beneath the caption.
    column->addWidget(m_body, 1);
    setMinimumHeight(60);
}
