#pragma once

#include <QLabel>
#include <QListView>

#include <vector>

class QLineEdit;
class TBrowseListDelegate;
class TBrowseListModel;
class TTALNListViewBrowse;

// A caption of the browse list (the title line or a column caption): a label that reports a tap.
class TBrowseCaptionLabel final : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
};

// The rows of the browse list: a list view that reports Enter as a tap, and pinch steps and Ctrl+wheel as zoom.
class TBrowseRowsView final : public QListView
{
    Q_OBJECT

public:
    explicit TBrowseRowsView(QWidget* AParent = nullptr);

Q_SIGNALS:
    void enterPressed(const QModelIndex& AIndex);
    // A step of a pinch: the factor since the last step; AFinished on the gesture's last step.
    void pinched(qreal AFactor, bool AFinished);
    // Ctrl+wheel: steps in (positive) or out (negative).
    void zoomStepped(int ASteps);

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    bool viewportEvent(QEvent* AEvent) override;
};

// The controls of the browse list, from the top: the name header line, the preselect line, the search box, the
// caption strip (title line and column captions, scrolled sideways with the rows) and the rows.
class TBrowseListParts final
{
public:
    explicit TBrowseListParts(TTALNListViewBrowse& AOwner);

    QLabel* NameHeader = nullptr;
    QLabel* PreselectLine = nullptr;
    QLineEdit* SearchBox = nullptr;
    QWidget* CaptionViewport = nullptr; // clips the strip
    QWidget* CaptionStrip = nullptr;    // as wide as the rows, moved with their sideways scroll
    TBrowseCaptionLabel* TitleLine = nullptr;
    std::vector<TBrowseCaptionLabel*> Captions;
    TBrowseRowsView* Rows = nullptr;
    TBrowseListModel* Model = nullptr;
    TBrowseListDelegate* Delegate = nullptr;
};
