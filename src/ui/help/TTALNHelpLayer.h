#pragma once

#include "help/HelpLayerDef.h"
#include "help/HelpTexts.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class TTALNHelp;

// A transparent layer over one screen that holds that screen's help bubbles. It always covers its host widget and
// stays above the screen's content; it takes input only where a bubble is shown, so the screen stays usable.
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

    // Lets the layer take input exactly where its bubbles are shown; run after bubbles were shown or hidden.
    void UpdateMask();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void AttachTo(QWidget& AHost);
    void PlaceBubble(TTALNHelp& ABubble, int AIndex);

    THelpLayerDef m_definition;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_host;
    std::vector<TTALNHelp*> m_bubbles;
    bool m_placing = false;
};
