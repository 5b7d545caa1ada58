#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QToolButton>

#include <vector>

class QCheckBox;
class QVBoxLayout;
class ResultTable;

// A row's direction button: an arrow up (ascending, as it starts) or down (descending); each press turns it.
class TButtonTALNSort final : public QToolButton
{
    Q_OBJECT

public:
    explicit TButtonTALNSort(QWidget* AParent);
    [[nodiscard]] bool Descending() const { return m_descending; }
    void SetDescending(bool ADescending);
    // "arrowuptoolbutton" or "arrowdowntoolbutton".
    [[nodiscard]] QString StyleLookup() const;
    // The name screen readers announce: the column and its direction.
    void SetCaption(const QString& ACaption, int ALanguage);

private:
    bool m_descending = false;
    QString m_caption;
    int m_language = 0;
};

// One column of the sort list: a check box with the column's caption, and its direction. The tag string is the
// column expression the server orders by.
class TListBoxItemTALNSort final : public QFrame
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 50;

    TListBoxItemTALNSort(const QString& ACaption, const QString& ATagString, int ALanguage, QWidget* AParent);
    [[nodiscard]] const QString& TagString() const { return m_tag; }
    [[nodiscard]] QCheckBox* CheckBox() const { return m_check; }
    [[nodiscard]] TButtonTALNSort* Button() const { return m_button; }
    [[nodiscard]] bool IsChecked() const;

private:
    QString m_tag;
    QCheckBox* m_check = nullptr;
    TButtonTALNSort* m_button = nullptr;
};

// The sort list (lbOrder): one row per visible column of a browse, in field order. The rows checked make the
// OrderBy text, always in field order whatever the order in which they were checked, each ASC or DESC.
class TListBoxTALNSort final : public QScrollArea
{
    Q_OBJECT

public:
    TListBoxTALNSort(const QString& AName, QWidget* AParent);

    // One row per visible field: caption the field's display name, tag its column expression. Fields without a
    // column expression the server could order by (empty, or holding a space or a comma) are left out. A missing
    // dataset leaves the list empty.
    void LoadFromDataSet(const ResultTable* ADataSet);
    // Checks the rows an OrderBy text names, descending where it says DESC; terms naming no row are ignored.
    void SetOrderSettings(const QString& AOrder);
    // The OrderBy text of the checked rows: "A ASC,B DESC"; empty when none is checked.
    [[nodiscard]] QString GetOrderSettings() const;
    // The first row whose tag string equals the text, or null.
    [[nodiscard]] TListBoxItemTALNSort* GetItemByTagString(const QString& ATag) const;
    void UpdateOrderView(const ResultTable* ADataSet, const QString& AOrder);
    [[nodiscard]] const std::vector<TListBoxItemTALNSort*>& Items() const { return m_items; }
    // The language of the rows' names for screen readers, for the rows there are and those loaded later.
    void SetLanguage(int ALanguage);

private:
    QWidget* m_host = nullptr;
    QVBoxLayout* m_column = nullptr;
    std::vector<TListBoxItemTALNSort*> m_items;
    int m_language = 0;
};
