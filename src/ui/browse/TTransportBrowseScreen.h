#pragma once

#include "screens/TScreen.h"

class TTALNListViewBrowse;

// The list the server asks the user to pick a row from; the request waits for the pick, so Back never leaves it.
// Its list view lives as long as the screen and only takes each question's rows.
class TTransportBrowseScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TTransportBrowseScreen(TScreenContext& AContext);
    TBackStep Back(QWidget* APrevious) override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;

    [[nodiscard]] TTALNListViewBrowse* ListViewTransportBrowse() const { return m_list; }
    // A row tap: back to the screen the question interrupted, and the request goes on with the picked row.
    void ListViewTransportBrowseLVItemClick(int ARecNo);

protected:
    void RefreshTexts() override;

private:
    TTALNListViewBrowse* m_list = nullptr;
};
