#pragma once

#include "screens/TScreen.h"

class QLabel;
class QToolButton;
class TListBoxTALNSort;

// The sort order of a browse, chosen column by column: the server orders the browse by the columns ticked, in
// the browse's field order, each ascending or descending.
class TSortScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TSortScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;

    [[nodiscard]] TListBoxTALNSort* lbOrder() const { return m_list; }
    [[nodiscard]] QToolButton* btnOrderClear() const { return m_clear; }
    [[nodiscard]] QToolButton* btnOrderDone() const { return m_done; }

    // The columns of the browse on screen with the order chosen last; the screen is shown.
    void ShowFor(const QString& AOrder);
    // No column ticked, every direction ascending, and the remembered order forgotten.
    void btnOrderClearClick();
    // The order is remembered, the server asked for the browse in it, and the screen left.
    void btnOrderDoneClick();

protected:
    void RefreshTexts() override;

private:
    TListBoxTALNSort* m_list = nullptr;
    QLabel* m_help = nullptr;
    QToolButton* m_clear = nullptr;
    QToolButton* m_done = nullptr;
};
