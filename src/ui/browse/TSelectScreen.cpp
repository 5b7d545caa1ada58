/*
 * Shows a combo box's entries as a searchable list page. SetItems copies each entry's text and
 * stores its combo index in the item, and the search box hides the rows that don't contain the
 * typed text. A click, an activation or Enter reports the chosen row. TSelectScreen opens the page
 * for a combo box, writes the picked index back into that combo and goes back to the previous
 * page.
 */
#include "browse/TSelectScreen.h"

#include "browse/BrowseHelp.h"
#include "browse/BrowseTexts.h"
#include "screens/TScreenContext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TListViewTALNSelect::TListViewTALNSelect(const QString& AName, QWidget* AParent) : QWidget(AParent)
{
    setObjectName(AName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"edtSelectSearch"_s);
    m_search->setClearButtonEnabled(true);
    column->addWidget(m_search);
    m_rows = new QListWidget(this);
    m_rows->setObjectName(u"lvSelectRows"_s);
    m_rows->setUniformItemSizes(true);
    column->addWidget(m_rows, 1);
    connect(m_search, &QLineEdit::textChanged, this, &TListViewTALNSelect::filter);
    connect(m_rows, &QListWidget::itemClicked, this, &TListViewTALNSelect::ItemClick);
    connect(m_rows, &QListWidget::itemActivated, this, &TListViewTALNSelect::ItemClick);
    // Enter in the search box picks the row selected (or the only one left).
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        // Enter uses the current row if it is visible. Otherwise it falls back to the first
        // visible row, and it does nothing when every row is hidden.
        QListWidgetItem* item = m_rows->currentItem();
        if (!item || item->isHidden()) {
            item = nullptr;
            for (int row = 0; row < m_rows->count() && !item; ++row) {
                if (!m_rows->item(row)->isHidden())
                    item = m_rows->item(row);
            }
        }
        if (item)
            Q_EMIT ItemClick(item);
    });
}

void TListViewTALNSelect::SetItems(QComboBox* AComboBox)
{
    m_combo = AComboBox;
    // Clearing a non-empty search emits textChanged, which unhides every row before the rows are
    // replaced.
    m_search->clear();
    m_rows->clear();
    if (!AComboBox)
        return;
    for (int index = 0; index < AComboBox->count(); ++index) {
        auto* item = new QListWidgetItem(AComboBox->itemText(index), m_rows);
        // The combo index rides in UserRole, and filtering only hides rows, so the index a row
        // reports never depends on the search.
        item->setData(Qt::UserRole, index);
    }
    // A combo with no current entry (index -1) leaves no row selected.
    if (AComboBox->currentIndex() >= 0 && AComboBox->currentIndex() < m_rows->count()) {
        m_rows->setCurrentRow(AComboBox->currentIndex());
        m_rows->scrollToItem(m_rows->currentItem());
    }
}

int TListViewTALNSelect::TagOf(const QListWidgetItem* AItem)
{
    // Gives -1 for a null item, and SelectItemClick rejects that value.
    return AItem ? AItem->data(Qt::UserRole).toInt() : -1;
}

void TListViewTALNSelect::filter(const QString& AText)
{
    const QString search = AText.trimmed();
    for (int row = 0; row < m_rows->count(); ++row) {
        QListWidgetItem* item = m_rows->item(row);
        // Matches the trimmed text as a case-insensitive substring, so "an" shows both Dan and
        // Ann. A blank search shows every row.
        item->setHidden(!search.isEmpty() && !item->text().contains(search, Qt::CaseInsensitive));
    }
}

TSelectScreen::TSelectScreen(TScreenContext& AContext) : TScreen(u"TabItemSelect"_s, AContext)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list = new TListViewTALNSelect(u"lvSelect"_s, this);
    column->addWidget(m_list);
    connect(m_list, &TListViewTALNSelect::ItemClick, this, &TSelectScreen::SelectItemClick);
    RefreshTexts();
}

std::vector<THelpLayerDef> TSelectScreen::HelpLayers() const
{
    return BrowseHelp::Select();
}

void TSelectScreen::ShowFor(QComboBox* AComboBox)
{
    m_list->SetItems(AComboBox);
    Context().Navigator().SetActivePage(this);
    m_list->Rows()->setFocus();
}

void TSelectScreen::SelectItemClick(QListWidgetItem* AItem)
{
    const int index = TListViewTALNSelect::TagOf(AItem);
    // The index is checked against the combo again in case its entries changed after the list was
    // filled.
    if (QComboBox* combo = m_list->ComboBox(); combo && index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
    // Goes back whether or not an index was set.
    Context().Navigator().Backtrack();
}

void TSelectScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_list->setAccessibleName(BrowseTexts::SelectList(language));
    m_list->Rows()->setAccessibleName(BrowseTexts::SelectList(language));
    m_list->SearchBox()->setAccessibleName(BrowseTexts::Search(language));
    m_list->SearchBox()->setPlaceholderText(BrowseTexts::Search(language));
}
