/*
 * Creates the help layers on the tab control's pages, hides every help bubble and steps through
 * the bubbles as the user clicks them. Layers are kept in creation order and get new texts on a
 * language change. The first-start question and the menu both place the layers and then show the
 * order-0 bubbles; each bubble click shows the next order on that bubble's layer. Showing walks
 * the widgets, makes visible only the bubbles whose tab order matches, and then has each layer
 * update its mask.
 */
#include "help/THelpLayers.h"

#include "help/ForEachControl.h"
#include "help/HelpLayerDef.h"
#include "help/HelpLogging.h"
#include "help/TTALNHelp.h"
#include "widgets/DialogButtonTexts.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

THelpLayers::THelpLayers(QStackedWidget& ATabControl, int ALanguageIndex,
                         const std::vector<THelpLayerPlacement>& ALayers)
    : QObject(&ATabControl)
    , m_tabControl(&ATabControl)
    , m_language(HelpLanguageOfIndex(ALanguageIndex))
{
    setObjectName(u"HelpLayers"_s);
    for (const THelpLayerPlacement& placement : ALayers) {
        // Placements without a page are skipped, and no layer is created for them.
        if (!placement.Page)
            continue;
        auto* layer = new TTALNHelpLayer(placement.Layer, *placement.Page);
        layer->ApplyTexts(m_language);
        m_layers.emplace_back(layer);
    }

    // Every bubble below the tab control starts hidden and reports its clicks here, whichever
    // layer it sits in.
    ForEachControl(ATabControl, [this](QWidget& AControl) {
        if (auto* bubble = qobject_cast<TTALNHelp*>(&AControl)) {
            bubble->hide();
            connect(bubble, &TTALNHelp::OnHelpClick, this, &THelpLayers::HelpOnClick, Qt::UniqueConnection);
        }
    });
}

void THelpLayers::RefreshTexty(int ALanguageIndex)
{
    m_language = HelpLanguageOfIndex(ALanguageIndex);
    for (const auto& layer : m_layers) {
        if (layer)
            layer->ApplyTexts(m_language);
    }
}

void THelpLayers::AskFirstStartHelp(const QString& AQuestion)
{
    // While an earlier question is still showing, a second call does nothing.
    if ((m_question && m_question->isVisible()) || !m_tabControl)
        return;
    QWidget* const window = m_tabControl->window();
    auto* box = new QMessageBox(QMessageBox::Question, window->windowTitle(), AQuestion,
                                QMessageBox::Yes | QMessageBox::No, window);
    box->setObjectName(u"msgFirstStartHelp"_s);
    // Window-modal and opened asynchronously, so this call returns at once and the answer arrives
    // in the finished handler; the box deletes itself on close.
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    DialogButtonTexts::Apply(*box, {{QDialogButtonBox::Yes, HelpYesText(m_language)},
                                    {QDialogButtonBox::No, HelpNoText(m_language)}});
    box->setDefaultButton(QMessageBox::Yes);
    connect(box, &QMessageBox::finished, this, [this, box] {
        // Closing the box any way other than the Yes button counts as declining.
        const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
        qCDebug(lcHelp) << "First-start help" << (yes ? "accepted" : "declined");
        if (yes && m_tabControl) {
            // Layers are placed first; showing from the tab control's root reveals the order-0
            // bubbles of every page.
            PlaceAll();
            ShowBubbles(*m_tabControl, 0);
        }
    });
    m_question = box;
    box->open();
}

void THelpLayers::MenuShowHelpClick()
{
    // A current page is required; only its bubbles are shown, though every layer is placed.
    if (!m_tabControl || !m_tabControl->currentWidget())
        return;
    PlaceAll();
    ShowBubbles(*m_tabControl->currentWidget(), 0);
}

void THelpLayers::HelpOnClick(TTALNHelp* ASender)
{
    if (!ASender || !ASender->parentWidget())
        return;
    QWidget& layer = *ASender->parentWidget();
    if (auto* helpLayer = qobject_cast<TTALNHelpLayer*>(&layer))
        helpLayer->Place(); // the screen may have changed since the sequence started
    // The next bubble is the one whose order is one higher on the same layer; after the last order
    // none matches, and all of that layer's bubbles end up hidden.
    ShowBubbles(layer, ASender->TabOrder() + 1);
    layer.update();
    if (layer.parentWidget())
        layer.parentWidget()->update();
}

bool THelpLayers::HasBubbles(QWidget& APage)
{
    bool found = false;
    // The walk keeps going after the first hit; the result is true if any widget in the page is a
    // bubble.
    ForEachControl(APage, [&found](QWidget& AControl) { found = found || qobject_cast<TTALNHelp*>(&AControl); });
    return found;
}

void THelpLayers::ShowBubbles(QWidget& ARoot, int AOrder)
{
    // Bubbles of other orders under ARoot are hidden, not left as they were; bubbles outside ARoot
    // are untouched.
    ForEachControl(ARoot, [AOrder](QWidget& AControl) {
        if (auto* bubble = qobject_cast<TTALNHelp*>(&AControl))
            bubble->setVisible(bubble->TabOrder() == AOrder);
    });
    // Every layer's mask is updated, not only those under ARoot.
    for (const auto& layer : m_layers) {
        if (layer)
            layer->UpdateMask();
    }
}

void THelpLayers::PlaceAll()
{
    for (const auto& layer : m_layers) {
        if (layer)
            layer->Place();
    }
}
