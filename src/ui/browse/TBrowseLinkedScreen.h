#pragma once

#include "screens/TScreen.h"

#include <QPointer>

class QToolButton;
class TTALNListViewBrowse;

// The browse an action answered with; leaving it brings back the actions of the browse it came from. Its list
// view is made anew for every browse shown.
class TBrowseLinkedScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TBrowseLinkedScreen(TScreenContext& AContext);
    TBackStep Back(QWidget* APrevious) override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;

    // The list view of the linked browse (ListViewBrowseLinked); null before the first one.
    [[nodiscard]] TTALNListViewBrowse* ListViewBrowseLinked() const;
    // The panel the list view fills (panBrowseLinkedCentral).
    [[nodiscard]] QWidget* BrowseLinkedCentral() const { return m_central; }
    // Replaces the list view by a new, empty one with the screen's handlers connected, and returns it.
    TTALNListViewBrowse* CreateListViewBrowseLinked();
    // A row tap: the record's detail.
    void ListViewBrowseLinked1LVItemClick(int ARecNo);
    // The share button: the linked browse's records as a CSV file, handed on (Ctrl+S: saved through the save
    // dialog).
    void btnLinkedBrowseShareClick();
    [[nodiscard]] QToolButton* btnLinkedBrowseShare() const { return m_share; }

protected:
    void RefreshTexts() override;

private:
    QWidget* m_central = nullptr;
    QPointer<TTALNListViewBrowse> m_list;
    QToolButton* m_share = nullptr;
};
