#pragma once

#include "help/HelpLayerDef.h"
#include "help/HelpTexts.h"
#include "help/TTALNHelpLayer.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QMessageBox;
class QStackedWidget;
class QWidget;
class TTALNHelp;

// One help layer on the screen it lies over.
struct THelpLayerPlacement final
{
    QWidget* Page = nullptr;
    THelpLayerDef Layer;
};

// The help of the window: one help layer per screen that has one, the bubble sequences and the first-start offer.
// The window makes it once its screens are built, with the layers the screens give; it then sends the interface
// language (RefreshTexty), the first-start question (AskFirstStartHelp) and the main-menu entry
// (MenuShowHelpClick) to it.
class THelpLayers final : public QObject
{
    Q_OBJECT

public:
    // Puts each layer with its bubbles on its screen (a page of ATabControl), brings the layers to the front,
    // hides every bubble and sends every bubble's tap to HelpOnClick.
    THelpLayers(QStackedWidget& ATabControl, int ALanguageIndex, const std::vector<THelpLayerPlacement>& ALayers);

    // Titles and descriptions of all bubbles in the language of the interface-language index.
    void RefreshTexty(int ALanguageIndex);

    // The first-start offer: a window-modal, asynchronous Yes/No question (object name "msgFirstStartHelp").
    // Yes starts the help on every screen; No leaves it for the main-menu entry.
    void AskFirstStartHelp(const QString& AQuestion);

    // Starts the help of the active screen: the first bubble of each of its layers shows.
    void MenuShowHelpClick();

    // A bubble was tapped: its successor in the layer shows; after the last one the layer's bubbles are all hidden.
    void HelpOnClick(TTALNHelp* ASender);

    // True when APage holds help bubbles (the main menu then offers "show help").
    [[nodiscard]] static bool HasBubbles(QWidget& APage);

    [[nodiscard]] THelpLanguage Language() const { return m_language; }
    [[nodiscard]] const std::vector<QPointer<TTALNHelpLayer>>& Layers() const { return m_layers; }

private:
    // Shows exactly the bubbles numbered AOrder below ARoot (order 0 starts every sequence there).
    void ShowBubbles(QWidget& ARoot, int AOrder);
    void PlaceAll();

    QPointer<QStackedWidget> m_tabControl;
    std::vector<QPointer<TTALNHelpLayer>> m_layers;
    THelpLanguage m_language = THelpLanguage::hlCzech;
    QPointer<QMessageBox> m_question;
};
