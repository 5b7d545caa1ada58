#pragma once

#include <QScrollArea>

#include <vector>

class QVBoxLayout;
class TListBoxItemTALNBrowseDetail;

// The list of a record's detail entries (ListBoxDetail, ListBoxLinkedDetail): entries one under another on
// alternating backgrounds, scrolled vertically, filled inside one update bracket.
class TListBoxTALNDetail final : public QScrollArea
{
    Q_OBJECT

public:
    TListBoxTALNDetail(const QString& AName, QWidget* AParent);

    // While an update runs nothing is painted; the entries show together when it ends.
    void BeginUpdate();
    void EndUpdate();
    // Removes every entry at once (a document's bytes go with its entry).
    void Clear();
    // Appends an entry; the list takes it.
    void AddItem(TListBoxItemTALNBrowseDetail* AItem);
    [[nodiscard]] const std::vector<TListBoxItemTALNBrowseDetail*>& Items() const { return m_items; }
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    // The width a picture may take.
    [[nodiscard]] int ContentWidth() const;

private:
    QWidget* m_host = nullptr;
    QVBoxLayout* m_column = nullptr;
    std::vector<TListBoxItemTALNBrowseDetail*> m_items;
    int m_updates = 0;
};
