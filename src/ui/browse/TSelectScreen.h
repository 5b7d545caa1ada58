#pragma once

#include "screens/TScreen.h"

#include <QComboBox>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The choices of a combo box of the parameter editor as a searchable list filling the screen (lvSelect): one row
// per choice, the row of the current choice selected; the search box keeps the rows containing its text.
class TListViewTALNSelect final : public QWidget
{
    Q_OBJECT

public:
    TListViewTALNSelect(const QString& AName, QWidget* AParent);

    // Serves a combo box: the search is cleared, the rows are its items (tag = the item's index) and its current
    // item's row is selected.
    void SetItems(QComboBox* AComboBox);
    [[nodiscard]] QComboBox* ComboBox() const { return m_combo; }
    [[nodiscard]] QListWidget* Rows() const { return m_rows; }
    [[nodiscard]] QLineEdit* SearchBox() const { return m_search; }
    // The row's tag: the index of its choice in the combo box.
    [[nodiscard]] static int TagOf(const QListWidgetItem* AItem);

Q_SIGNALS:
    // A row was tapped or chosen with Enter.
    void ItemClick(QListWidgetItem* AItem);

private:
    void filter(const QString& AText);

    QPointer<QComboBox> m_combo;
    QLineEdit* m_search = nullptr;
    QListWidget* m_rows = nullptr;
};

// The choice list of a field of the parameter editor; picking a row sets the field and goes back to the editor.
class TSelectScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TSelectScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
    [[nodiscard]] TListViewTALNSelect* lvSelect() const { return m_list; }

    // Fills the list from the combo box and shows the screen; the editor calls it from the box's button.
    void ShowFor(QComboBox* AComboBox);
    // A row picked: the combo box takes its choice, and the editor is shown again.
    void SelectItemClick(QListWidgetItem* AItem);

protected:
    void RefreshTexts() override;

private:
    TListViewTALNSelect* m_list = nullptr;
};
