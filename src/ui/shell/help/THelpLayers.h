#pragma once

#include "shell/help/HelpTexts.h"
#include "shell/help/TTALNHelpLayer.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QMessageBox;
class QStackedWidget;
class QWidget;
class TFormMain;
class TTALNHelp;

// The help of the main window: one help layer per screen, the bubble sequences and the first-start offer.
//
// The main form installs it once, in FormCreate after its settings were applied:
//
//     void TFormMain::installHelp() { THelpLayers::Install(*this); }
//
// Install puts the layers on the pages of TabControl with the texts of LanguageIndex(), hides and wires every
// bubble, sets OnShowHelp and OnPageHasHelp, follows the interface-language choice list (cmbDefaultLanguage) for
// the bubble texts, and on a FirstLaunch asks the question "msgFirstStartHelp" with the text of
// xLensFirstStartHelp. TFormMain::MenuShowHelpClick then runs OnShowHelp (the help of the active page) and closes
// the drawer. A second Install on the same form returns the first one's object.
//
// Without a TFormMain (another window with a page control) the same is done by hand:
//
//     auto* help = new THelpLayers(*tabControl, languageIndex);  // a child of tabControl
//     help->RefreshTexty(languageIndex);                        // after a change of the interface language
//     help->AskFirstStartHelp(question);                        // on a first launch
//     help->MenuShowHelpClick();                                // the main-menu entry
class THelpLayers final : public QObject
{
    Q_OBJECT

public:
    // Puts a help layer with its bubbles on every screen of ATabControl (pages found by object name), brings the
    // layers to the front, hides every bubble and sends every bubble's tap to HelpOnClick.
    THelpLayers(QStackedWidget& ATabControl, int ALanguageIndex);

    // Installs the help on the main window as described above; returns the installed object.
    static THelpLayers* Install(TFormMain& AForm);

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
