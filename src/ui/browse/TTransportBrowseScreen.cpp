#include "browse/TTransportBrowseScreen.h"

#include "browse/BrowseHelp.h"
#include "browse/BrowseTexts.h"
#include "browse/DetailImages.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseListParts.h"
#include "browse/TTALNListViewBrowse.h"
#include "screens/TScreenContext.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TTransportBrowseScreen::TTransportBrowseScreen(TScreenContext& AContext)
    : TScreen(u"TabItemTransportBrowse"_s, AContext)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list = new TTALNListViewBrowse(u"ListViewTransportBrowse"_s, this);
    m_list->SetBrMaxColumnWidth(200);
    m_list->SetBrColumnsAlign(TBrColumnsAlign::alLeft);
    QFont header = m_list->FontHeader();
    header.setPixelSize(15);
    m_list->SetFontHeader(header);
    QFont first = m_list->FontFirstColumn();
    first.setPixelSize(14);
    m_list->SetFontFirstColumn(first);
    QFont body = m_list->FontBody();
    body.setPixelSize(11);
    m_list->SetFontBody(body);
    m_list->SetImageList(DetailImages::ImageListDetail());
    m_list->SetIconPDFIndex(DetailImages::Pdf);
    // No filter of its own: the list's rule (the trimmed search text in the main text) serves here.
    connect(m_list, &TTALNListViewBrowse::LVItemClick, this,
            &TTransportBrowseScreen::ListViewTransportBrowseLVItemClick);
    column->addWidget(m_list);
    RefreshTexts();
}

TBackStep TTransportBrowseScreen::Back(QWidget*)
{
    // The server waits for a pick from this list; leaving it would leave the request hanging.
    Context().ShowMessage(Context().Text(u"xLensUkoncitEditor"_s), u"MessageTransportBrowse"_s);
    return TBackStep::Stay;
}

std::vector<THelpLayerDef> TTransportBrowseScreen::HelpLayers() const
{
    return BrowseHelp::TransportBrowse();
}

void TTransportBrowseScreen::ListViewTransportBrowseLVItemClick(int ARecNo)
{
    // The server's row: the record's place in the rows as they came, whatever order the list shows them in.
    const int row = ARecNo > 0 ? m_list->MemTable().RowOf(ARecNo) : -1;
    if (row < 0)
        return;
    TNavigator& navigator = Context().Navigator();
    QList<QWidget*>& stack = navigator.Stack();
    if (!stack.isEmpty() && stack.last() == this)
        stack.removeLast();
    if (!stack.isEmpty()) {
        QWidget* const previous = stack.takeLast();
        if (previous == this)
            stack.push_back(previous);
        else
            navigator.SetActivePage(previous); // its activation puts it back on the history
    }
    TBrowse::GetTransportBrowseData(Context(), row + 1);
}

void TTransportBrowseScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_list->setAccessibleName(BrowseTexts::TransportList(language));
    m_list->Parts().SearchBox->setAccessibleName(BrowseTexts::Search(language));
    m_list->Parts().SearchBox->setPlaceholderText(BrowseTexts::Search(language));
}
