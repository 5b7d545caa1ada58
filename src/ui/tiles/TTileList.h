#pragma once

#include <QObject>

class TTileDelegate;
class TTileInput;
class TTileListView;
class TTileModel;

// Makes a tile list show tiles: gives the view a tile model, the tile delegate and the tile input, all owned by
// the view. Screens fill Model() and connect to itemClick (a tap) and editModeRequest (long press, double tap,
// right button).
class TTileList final : public QObject
{
    Q_OBJECT

public:
    explicit TTileList(TTileListView* AView);

    [[nodiscard]] TTileListView* View() const { return m_view; }
    [[nodiscard]] TTileModel* Model() const { return m_model; }
    [[nodiscard]] TTileDelegate* Delegate() const { return m_delegate; }
    [[nodiscard]] TTileInput* Input() const { return m_input; }

    // The tile list of a view that was set up by this class before, or null.
    [[nodiscard]] static TTileList* Of(const TTileListView* AView);

Q_SIGNALS:
    void itemClick(int ARow);
    void editModeRequest(int ARow);

private:
    TTileListView* m_view;
    TTileModel* m_model;
    TTileDelegate* m_delegate;
    TTileInput* m_input;
};
