/*
 * Gives one view a tile model, the tile delegate and a tile input, forwards the input's tap and
 * edit-mode signals, and names itself after the view.
 */
#include "tiles/TTileList.h"

#include "tiles/TTileDelegate.h"
#include "tiles/TTileInput.h"
#include "tiles/TTileModel.h"
#include "widgets/TileListView.h"

using namespace Qt::StringLiterals;

TTileList::TTileList(TTileListView* AView)
    : QObject(AView)
    , m_view(AView)
    , m_model(new TTileModel(this))
    , m_delegate(new TTileDelegate(this))
    , m_input(new TTileInput(AView))
{
    setObjectName(AView->objectName() + u"Tiles"_s);
    AView->setModel(m_model);
    AView->setItemDelegate(m_delegate);
    connect(m_input, &TTileInput::itemClick, this, &TTileList::itemClick);
    connect(m_input, &TTileInput::editModeRequest, this, &TTileList::editModeRequest);
}

TTileList* TTileList::Of(const TTileListView* AView)
{
    // Only direct children of the view are searched, as the constructor parents the list to the
    // view.
    return AView ? AView->findChild<TTileList*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
