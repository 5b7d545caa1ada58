#pragma once

#include "help/HelpLayerDef.h"
#include "help/HelpTexts.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class TTALNHelp;

class THelpTapArea;

// A transparent layer over one screen that holds that screen's help bubbles. It always covers its host widget and
// stays above the screen's content. It takes no input itself: taps on a bubble reach the control underneath, except
// on the advance controls of the bubbles on show, which a tap area laid over the layer takes (its object name is the
// layer's with "Taps" added).
class TTALNHelpLayer final : public QWidget
{
    Q_OBJECT

public:
    // Creates the layer and its bubbles (hidden) on AHost, which is APage or a sub-page of it.
    TTALNHelpLayer(THelpLayerDef ADefinition, QWidget& APage);

    [[nodiscard]] const THelpLayerDef& Definition() const { return m_definition; }
    [[nodiscard]] const std::vector<TTALNHelp*>& Bubbles() const { return m_bubbles; }

    // Sets every bubble's title and description in ALanguage and places the bubbles again.
    void ApplyTexts(THelpLanguage ALanguage);

    // Moves the layer onto its sub-page once that exists, and places every bubble next to the control it explains
    // (or at its own spot on the layer while that control is absent).
    void Place();

    // Lets the tap area take input exactly on the advance controls of the bubbles on show; run after bubbles were
    // shown, hidden, moved or resized.
    void UpdateMask();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void AttachTo(QWidget& AHost);
    void PlaceBubble(TTALNHelp& ABubble, int AIndex);
    // Brings the layer and its tap area above the screen's content.
    void RaiseOverScreen();

    THelpLayerDef m_definition;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_host;
    std::vector<TTALNHelp*> m_bubbles;
    QPointer<THelpTapArea> m_taps;
    bool m_placing = false;
};
