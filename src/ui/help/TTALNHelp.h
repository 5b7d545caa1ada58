#pragma once

#include "help/HelpBubblePath.h"
#include "help/TColorTarvik.h"

#include <QRegion>
#include <QWidget>

class QGraphicsDropShadowEffect;
class QLabel;
class QVBoxLayout;

// A help bubble: a coloured speech bubble with a title, a description and an arrow pointing at the control it
// explains. Its advance control, the description and the play (or stop) icon, moves the help on (OnHelpClick); the
// rest of the bubble takes no taps, which reach the control underneath (the help layer routes them).
class TTALNHelp final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinHeight = 105; // margins, title row and description gap around an empty text
    static constexpr int kMaxHeight = 400;
    static constexpr int kDefaultWidth = 240;

    explicit TTALNHelp(QWidget* AOwner = nullptr);

    [[nodiscard]] TTALNHelpPosition ArrowPosition() const { return m_talnHelpPosition; }
    void SetArrowPosition(TTALNHelpPosition APosition);

    [[nodiscard]] QString Title() const { return m_title; }
    void SetTitle(const QString& ATitle);

    [[nodiscard]] QString Description() const { return m_desc; }
    void SetDescription(const QString& ADescription);

    [[nodiscard]] QRgb Color() const { return m_color; }
    void SetColor(QRgb AColor);

    [[nodiscard]] TColorTarvik ColorTarvik() const { return m_colorTarvik; }
    void SetColorTarvik(TColorTarvik AEntry);

    [[nodiscard]] bool Last() const { return m_last; }
    void SetLast(bool ALast);

    // Position of the bubble in its layer's sequence: 0 is shown first, each tap moves on to the next number.
    [[nodiscard]] int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int AOrder) { m_tabOrder = AOrder; }

    [[nodiscard]] QGraphicsDropShadowEffect* Shadow() const { return m_shadow; }

    // The bubble's outline at its current size, as it is painted.
    [[nodiscard]] QPainterPath BackgroundPath() const;

    // The height the look gives a bubble of width AWidth holding ADescription.
    [[nodiscard]] int HeightFor(int AWidth, const QString& ADescription) const;

    // Where the advance control lies, in the bubble's coordinates: the description and the icon on show.
    [[nodiscard]] QRegion AdvanceRegion() const;
    // The advance control was tapped: raises OnHelpClick.
    void Advance();

signals:
    void OnHelpClick(TTALNHelp* ASender);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void ApplyLook();
    void UpdateIcons();

    TTALNHelpPosition m_talnHelpPosition = TTALNHelpPosition::BottomLeft;
    QString m_title;
    QString m_desc;
    QRgb m_color = 0xFF188641;
    TColorTarvik m_colorTarvik = TColorTarvik::ctDarkGreen;
    bool m_last = false;
    int m_tabOrder = 0;
    bool m_applying = false;

    QGraphicsDropShadowEffect* m_shadow = nullptr;
    QVBoxLayout* m_margins = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_descLabel = nullptr;
    QLabel* m_imgPlay = nullptr;
    QLabel* m_imgStop = nullptr;
};
