#pragma once

#include "screens/TScreen.h"

#include <QPointer>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TEditorRow;
class TTALNPluginApproval;

// The parameter form the server sent (TabItemEditor): its title, one row per item (lbEditor) and the
// confirming buttons (tbEditor). Tab walks the fields in order, Enter in a one-line field moves on,
// Ctrl+Enter sends the form with its first button and Esc is Back, which cancels the form on the server.
class TEditorScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TEditorScreen(TScreenContext& AContext);
    // Only the default entries: the session's commands stay off the editor.
    void AddMenuItems(TTALNMenuItemSet& AItems) const override;
    TBackStep Back(QWidget* APrevious) override;
    void RestorePosition() override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;

    [[nodiscard]] QLabel* lblEditorTitle() const { return m_title; }
    [[nodiscard]] QScrollArea* lbEditor() const { return m_scroll; }
    [[nodiscard]] QWidget* tbEditor() const { return m_toolbar; }
    [[nodiscard]] const std::vector<TEditorRow*>& Rows() const { return m_rows; }
    [[nodiscard]] const std::vector<QToolButton*>& Buttons() const { return m_buttons; }
    // The document-approval rule that ties the form's choice lists together, kept for the whole run.
    [[nodiscard]] TTALNPluginApproval* TALNPluginApproval() const { return m_approval; }

    // Empties the form: no rows, no buttons; AFromAction tells whether the next form belongs to a running
    // action.
    void Clear(const QString& ATitle, bool AFromAction);
    [[nodiscard]] bool FromAction() const { return m_fromAction; }
    // Adds a row at the end of the list.
    TEditorRow* AddRow(int AType, const QString& ACaption);
    // Adds a confirming button at the right of the bar, sending the form to AOnClick.
    QToolButton* AddButton(const QString& ACaption, const QString& AOnClick);
    // The last row is added: tab order follows the rows and the first field takes the focus.
    void Finish();
    // A one-line edit or memo that starts read-only and becomes editable when tapped or reached from the
    // keyboard.
    void MakeTapToEdit(QWidget* AControl);
    // A one-line field that is always editable (a date or a time): Enter moves on from it too.
    void WatchEnter(QLineEdit* AEdit);

protected:
    void RefreshTexts() override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void sendWithFirstButton();

    QLabel* m_title = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rowsHost = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QWidget* m_toolbar = nullptr;
    std::vector<TEditorRow*> m_rows;
    std::vector<QToolButton*> m_buttons;
    TTALNPluginApproval* m_approval = nullptr;
    bool m_fromAction = false;
};
