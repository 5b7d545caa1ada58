/*
 * Keeps detail entries in a vertical, scrollable column inside a host widget whose layout ends in
 * a stretch, so entries pack at the top. AddItem places each entry just above that stretch and
 * colours it by its position. Clear deletes every entry and scrolls back to the top. BeginUpdate
 * and EndUpdate nest through a counter, so painting resumes only when the outermost bracket
 * closes.
 */
#include "browse/TListBoxTALNDetail.h"

#include "browse/TListBoxItemTALNBrowseDetail.h"

#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TListBoxTALNDetail::TListBoxTALNDetail(const QString& AName, QWidget* AParent) : QScrollArea(AParent)
{
    setObjectName(AName);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_host = new QWidget;
    m_host->setObjectName(AName + u"Entries"_s);
    m_column = new QVBoxLayout(m_host);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    setWidget(m_host);
}

void TListBoxTALNDetail::BeginUpdate()
{
    if (m_updates++ == 0)
        setUpdatesEnabled(false);
}

void TListBoxTALNDetail::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate does nothing, so the counter never goes below
    // zero.
    if (m_updates > 0 && --m_updates == 0)
        setUpdatesEnabled(true);
}

void TListBoxTALNDetail::Clear()
{
    for (TListBoxItemTALNBrowseDetail* item : m_items) {
        m_column->removeWidget(item);
        delete item;
    }
    m_items.clear();
    verticalScrollBar()->setValue(0);
}

void TListBoxTALNDetail::AddItem(TListBoxItemTALNBrowseDetail* AItem)
{
    AItem->setParent(m_host);
    // Alternating backgrounds, so a long value is easy to follow to its caption.
    AItem->setAutoFillBackground(true);
    QPalette background = AItem->palette();
    background.setColor(QPalette::Window, m_items.size() % 2 == 0 ? QColor(Qt::white) : QColor(0xF1, 0xF5, 0xF8));
    AItem->setPalette(background);
    // count() - 1 is the stretch's slot, so the new entry lands below the others and above the
    // stretch.
    m_column->insertWidget(m_column->count() - 1, AItem);
    m_items.push_back(AItem);
    AItem->show();
}

int TListBoxTALNDetail::ContentWidth() const
{
    return std::max(1, viewport()->width() - 20);
}
