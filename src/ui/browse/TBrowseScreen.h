#pragma once

#include "browse/TActionDrawerScreen.h"

#include <QPointer>

class QToolButton;
class TBrowseTable;
class TListBoxTALNDetail;
class TBrowseToolbar;
class TTALNListViewBrowse;

// The browse list of an agenda, a special browse or a datascope node, with its bottom bar: reload, sort,
// multi-select, the actions and share. The list view is made anew for every browse shown.
class TBrowseScreen final : public TActionDrawerScreen
{
    Q_OBJECT

public:
    explicit TBrowseScreen(TScreenContext& AContext);

    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
    // Back in multi-select mode leaves that mode and stays.
    TBackStep Back(QWidget* APrevious) override;

    // The list view of the browse on screen (ListViewBrowse); null before the first browse.
    [[nodiscard]] TTALNListViewBrowse* ListViewBrowse() const;
    // The container the list view fills (layBrowseZoomControl); disabled until the first browse is shown.
    [[nodiscard]] QWidget* BrowseZoomControl() const { return m_zoomControl; }
    // Replaces the list view by a new, empty one with the screen's handlers connected, and returns it.
    TTALNListViewBrowse* CreateListViewBrowse();
    // Empties the browse list: no records, no search text, multi-select off.
    void ClearBrowse();
    // Puts the cursor in the list's search box (Ctrl+F).
    void FocusSearch();

    [[nodiscard]] QToolButton* btnBrowseReload() const { return m_reload; }
    [[nodiscard]] QToolButton* btnBrowseSort() const { return m_sort; }
    [[nodiscard]] QToolButton* btnBrowseEdit() const { return m_edit; }
    [[nodiscard]] QToolButton* btnBrowseMenu() const { return m_menu; }
    [[nodiscard]] QToolButton* btnBrowseShare() const { return m_share; }

    // ---- Handlers of the list view and the bar ----------------------------------------------------------------
    // A row tap: the record is remembered for its detail.
    void ListViewBrowse1LVItemClick(int ARecNo);
    // The ticked rows changed: their number shows on the action button.
    void ListViewBrowse1Change();
    // Multi-select turned on or off: the toggle and the action button follow.
    void ListViewBrowse1EditModeChange(bool AEditMode);
    // The search rule of the browse lists, given the main text and the search text lower-cased by the locale's
    // rules: a row stays when its main text contains the search text as typed (blanks included); an empty search
    // keeps every row.
    [[nodiscard]] static bool ListViewBrowse1Filter(const QString& AMainTextLower, const QString& ASearchLower);
    // The multi-select toggle.
    void btnBrowseEditClick();
    // The share button: the browse's records as a CSV file, handed on (Ctrl+S: saved through the save dialog).
    void btnBrowseShareClick();
    // The sort button: the sort screen with the columns of the browse on screen and the order chosen last.
    void btnBrowseSortClick();
    // Fills a detail list with record ARecNo of ATable and shows its screen; a failure is shown after the entries
    // built before it.
    static void OpenDetail(TScreenContext& AContext, const TBrowseTable& ATable, int ARecNo, TScreen* ADetail,
                           TListBoxTALNDetail* AList);

protected:
    void RefreshTexts() override;

private:
    void showActionCount(int ACount);

    QWidget* m_zoomControl = nullptr;
    QPointer<TTALNListViewBrowse> m_list;
    TBrowseToolbar* m_toolbar = nullptr;
    QToolButton* m_reload = nullptr;
    QToolButton* m_sort = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_menu = nullptr;
    QToolButton* m_share = nullptr;
};
