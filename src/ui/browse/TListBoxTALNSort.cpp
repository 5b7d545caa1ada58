/*
 * Builds the sort list from a result table's orderable visible fields, one row per field with a
 * check box and a direction button, and converts between the rows' state and an OrderBy text.
 * UpdateOrderView runs LoadFromDataSet before SetOrderSettings, so the rows exist before an order
 * text can check them. GetOrderSettings reads the rows back in row order. The direction button
 * flips itself on each press and renews its spoken name whenever its direction or language
 * changes.
 */
#include "browse/TListBoxTALNSort.h"

#include "browse/BrowseTexts.h"
#include "protocol/ResultTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The tick of a row answers a tap anywhere on the row beside the arrow, not only on its box and caption.
class RowCheckBox final : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // Any point inside the box's rectangle counts as a hit. The row layout gives the box stretch
    // 1, so the box fills the row up to the arrow button.
    [[nodiscard]] bool hitButton(const QPoint& APos) const override { return rect().contains(APos); }
};

// A brand-blue arrow, up or down, drawn at the size it is shown.
QIcon arrowIcon(bool ADown)
{
    constexpr int size = 48;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x00, 0x83, 0xB3), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // For a down arrow the tip is at 40 and the tail at 8, and the wing ends sit at 24, 16 above
    // the tip. An up arrow mirrors this, with the tip at 8 and the wing ends at 24.
    const qreal tip = ADown ? size - 8 : 8, tail = ADown ? 8 : size - 8, wing = ADown ? tip - 16 : tip + 16;
    painter.drawLine(QPointF(size / 2.0, tail), QPointF(size / 2.0, tip));
    painter.drawLine(QPointF(size / 2.0 - 14, wing), QPointF(size / 2.0, tip));
    painter.drawLine(QPointF(size / 2.0 + 14, wing), QPointF(size / 2.0, tip));
    return QIcon(pixmap);
}

} // namespace

// ---- Direction button ------------------------------------------------------------------------------------------

TButtonTALNSort::TButtonTALNSort(QWidget* AParent) : QToolButton(AParent)
{
    setObjectName(u"btnSortDirection"_s);
    setAutoRaise(true);
    setFixedSize(40, 40);
    setIconSize(QSize(24, 24)); // the arrow is drawn at the icon's size: large enough to tap and to see
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, [this] { SetDescending(!m_descending); });
    SetDescending(false);
}

void TButtonTALNSort::SetDescending(bool ADescending)
{
    m_descending = ADescending;
    // Both icons are drawn once, on first use, and every button shares them.
    static const QIcon up = arrowIcon(false), down = arrowIcon(true);
    setIcon(ADescending ? down : up);
    // Renaming with the stored caption keeps the spoken direction in step with the arrow. On the
    // constructor's first call the caption is still empty.
    SetCaption(m_caption, m_language);
}

QString TButtonTALNSort::StyleLookup() const
{
    return m_descending ? u"arrowdowntoolbutton"_s : u"arrowuptoolbutton"_s;
}

void TButtonTALNSort::SetCaption(const QString& ACaption, int ALanguage)
{
    m_caption = ACaption;
    m_language = ALanguage;
    setAccessibleName(BrowseTexts::SortDirection(ALanguage, ACaption, m_descending));
    setToolTip(accessibleName());
}

// ---- Row ---------------------------------------------------------------------------------------------------------

TListBoxItemTALNSort::TListBoxItemTALNSort(const QString& ACaption, const QString& ATagString, int ALanguage,
                                           QWidget* AParent)
    : QFrame(AParent), m_tag(ATagString)
{
    setObjectName(u"ListBoxItemSort"_s);
    setFixedHeight(RowHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 5, 0);
    m_check = new RowCheckBox(ACaption, this);
    m_check->setObjectName(u"cbSortColumn"_s);
    m_check->setAccessibleName(ACaption);
    row->addWidget(m_check, 1);
    m_button = new TButtonTALNSort(this);
    m_button->SetCaption(ACaption, ALanguage);
    row->addWidget(m_button);
}

bool TListBoxItemTALNSort::IsChecked() const
{
    return m_check->isChecked();
}

// ---- List --------------------------------------------------------------------------------------------------------

TListBoxTALNSort::TListBoxTALNSort(const QString& AName, QWidget* AParent) : QScrollArea(AParent)
{
    setObjectName(AName);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_host = new QWidget;
    m_column = new QVBoxLayout(m_host);
    m_column->setContentsMargins(10, 10, 10, 10);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    setWidget(m_host);
}

void TListBoxTALNSort::LoadFromDataSet(const ResultTable* ADataSet)
{
    // The old rows are deleted before the null check, so a null dataset leaves the list empty.
    for (TListBoxItemTALNSort* item : m_items)
        delete item;
    m_items.clear();
    if (!ADataSet)
        return;
    for (const ResultField& field : ADataSet->fields()) {
        if (!field.visible || field.isHidden())
            continue;
        const QString& expression = field.importedConstraint;
        // A name such as "Name" is kept. "Name DESC" or "A,B" are left out, because they would
        // clash with the space and comma that SetOrderSettings splits on.
        if (expression.isEmpty() || expression.contains(u' ') || expression.contains(u','))
            continue;
        const QString caption = field.displayLabel.isEmpty() ? field.name : field.displayLabel;
        auto* item = new TListBoxItemTALNSort(caption, expression, m_language, m_host);
        // Each row is inserted above the trailing stretch, so the rows follow field order from the
        // top.
        m_column->insertWidget(m_column->count() - 1, item);
        m_items.push_back(item);
    }
}

void TListBoxTALNSort::SetOrderSettings(const QString& AOrder)
{
    if (AOrder.isEmpty())
        return;
    // For example, "B DESC,A" checks B as descending and A as ascending, since a missing second
    // word is not "DESC". Only upper-case DESC turns a row descending. Rows the text does not name
    // keep their state, and nothing is unchecked here.
    for (const QString& term : AOrder.split(u',')) {
        const QStringList parts = term.split(u' ');
        TListBoxItemTALNSort* item = GetItemByTagString(parts.value(0));
        if (!item)
            continue;
        item->CheckBox()->setChecked(true);
        item->Button()->SetDescending(parts.value(1) == u"DESC"_s);
    }
}

QString TListBoxTALNSort::GetOrderSettings() const
{
    QStringList terms;
    for (const TListBoxItemTALNSort* item : m_items) {
        if (item->IsChecked())
            terms << item->TagString() + (item->Button()->Descending() ? u" DESC"_s : u" ASC"_s);
    }
    return terms.join(u',');
}

TListBoxItemTALNSort* TListBoxTALNSort::GetItemByTagString(const QString& ATag) const
{
    for (TListBoxItemTALNSort* item : m_items) {
        if (item->TagString() == ATag)
            return item;
    }
    return nullptr;
}

void TListBoxTALNSort::SetLanguage(int ALanguage)
{
    m_language = ALanguage;
    // Each row's button is renamed from its check box's caption in the new language.
    for (TListBoxItemTALNSort* item : m_items)
        item->Button()->SetCaption(item->CheckBox()->text(), ALanguage);
}

void TListBoxTALNSort::UpdateOrderView(const ResultTable* ADataSet, const QString& AOrder)
{
    LoadFromDataSet(ADataSet);
    SetOrderSettings(AOrder);
}
