/*
 * Lets the user pick a browse's sort order and applies it. ShowFor fills the sort list from the
 * browse in the session and shows the screen. Clear empties both the session's remembered order
 * (strProOrder) and the list. Done saves the list's settings in strProOrder, asks TBrowse to
 * reload the browse in that order, and goes back. The list reads the current language before each
 * rebuild, so its texts match the rest of the screen.
 */
#include "browse/TSortScreen.h"

#include "browse/BrowseHelp.h"
#include "browse/BrowseTexts.h"
#include "browse/BrowseToolbar.h"
#include "browse/TBrowse.h"
#include "browse/TListBoxTALNSort.h"
#include "protocol/ResultTypes.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Null when the session has no browse result, or the result carries no table.
const ResultTable* browseOnScreen(const TSession& ASession)
{
    const auto& browse = ASession.BrowseResult;
    return browse && browse->Result ? browse->Result->QueryBrowse.get() : nullptr;
}

} // namespace

TSortScreen::TSortScreen(TScreenContext& AContext) : TScreen(u"TabItemSort"_s, AContext)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_help = new QLabel(this);
    m_help->setObjectName(u"lblOrderHelp"_s);
    m_help->setWordWrap(true);
    m_help->setContentsMargins(10, 10, 10, 0);
    column->addWidget(m_help);
    m_list = new TListBoxTALNSort(u"lbOrder"_s, this);
    column->addWidget(m_list, 1);
    auto* toolbar = new TBrowseToolbar(u"tbOrder"_s, this);
    m_clear = toolbar->AddButton(u"btnOrderClear"_s, TBrowseToolbar::Icon::Reload);
    toolbar->AddStretch();
    m_done = toolbar->AddButton(u"btnOrderDone"_s, TBrowseToolbar::Icon::Sort);
    column->addWidget(toolbar);
    connect(m_clear, &QToolButton::clicked, this, &TSortScreen::btnOrderClearClick);
    connect(m_done, &QToolButton::clicked, this, &TSortScreen::btnOrderDoneClick);
    RefreshTexts();
}

std::vector<THelpLayerDef> TSortScreen::HelpLayers() const
{
    return BrowseHelp::Sort();
}

// The language is set before the rebuild so the column texts come out in the current language. The
// screen becomes the active page only if it is not one already.
void TSortScreen::ShowFor(const QString& AOrder)
{
    m_list->SetLanguage(Context().LanguageIndex());
    m_list->UpdateOrderView(browseOnScreen(Context().Session()), AOrder);
    if (Context().Navigator().ActiveScreen() != this)
        Context().Navigator().SetActivePage(this);
    // Focus goes to the first row so keyboard use starts there. An empty list takes no focus.
    if (!m_list->Items().empty())
        m_list->Items().front()->setFocus();
}

void TSortScreen::btnOrderClearClick()
{
    // The session is cleared before the view is rebuilt with an empty order, so the remembered
    // order and the list agree even if the user leaves without pressing Done.
    Context().Session().strProOrder.clear();
    m_list->UpdateOrderView(browseOnScreen(Context().Session()), QString());
}

void TSortScreen::btnOrderDoneClick()
{
    TSession& session = Context().Session();
    session.strProOrder = m_list->GetOrderSettings();
    // Without a browse result nothing is reloaded, but the order is still saved and the screen
    // still left.
    if (session.BrowseResult && session.BrowseResult->Result) {
        const QString& name = session.BrowseResult->Result->BrowseName;
        // The browse is reloaded under its own name. When that name is empty, the session's browse
        // title is used instead.
        TBrowse::RefreshBrowse(Context(), name.isEmpty() ? session.BrowseTitle : name, session.strProOrder, false);
    }
    Context().Navigator().Backtrack();
}

void TSortScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_list->SetLanguage(language);
    m_list->setAccessibleName(BrowseTexts::SortList(language));
    // Language 1 and language 2 each have their own text. Any other index gets the third one.
    m_help->setText(language == 1   ? u"Zaškrtnite stĺpce, podľa ktorých sa má prehľad zotriediť."_s
                    : language == 2 ? u"Tick the columns by which the browse is to be sorted."_s
                                    : u"Zaškrtněte sloupce, podle kterých se má přehled setřídit."_s);
    m_clear->setAccessibleName(BrowseTexts::SortClear(language));
    m_clear->setToolTip(m_clear->accessibleName());
    m_done->setAccessibleName(BrowseTexts::SortDone(language));
    m_done->setToolTip(m_done->accessibleName());
}
