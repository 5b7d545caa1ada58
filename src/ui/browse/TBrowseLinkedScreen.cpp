#include "browse/TBrowseLinkedScreen.h"

#include "browse/BrowseHelp.h"
#include "browse/BrowseTexts.h"
#include "browse/DetailImages.h"
#include "browse/TBrowseListParts.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TBrowseLinkedScreen::TBrowseLinkedScreen(TScreenContext& AContext) : TScreen(u"TabItemBrowseLinked"_s, AContext)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_central = new QWidget(this);
    m_central->setObjectName(u"panBrowseLinkedCentral"_s);
    auto* central = new QVBoxLayout(m_central);
    central->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_central);
}

TBackStep TBrowseLinkedScreen::Back(QWidget*)
{
    // The actions of the browse the running action was taken from come back with it.
    const QList<QWidget*>& stack = Context().Navigator().Stack();
    if (!stack.isEmpty() && stack.last() == this)
        Context().Session().MenuAction = Context().Session().BackupMenuAction;
    return TBackStep::Leave;
}

std::vector<THelpLayerDef> TBrowseLinkedScreen::HelpLayers() const
{
    return BrowseHelp::BrowseLinked();
}

TTALNListViewBrowse* TBrowseLinkedScreen::ListViewBrowseLinked() const
{
    return m_list;
}

TTALNListViewBrowse* TBrowseLinkedScreen::CreateListViewBrowseLinked()
{
    if (m_list) {
        m_list->SetBrDetailSearchVisible(false);
        m_list->setObjectName(QString());
        m_list->hide();
        m_central->layout()->removeWidget(m_list);
        m_list->deleteLater();
    }
    m_list = new TTALNListViewBrowse(u"ListViewBrowseLinked"_s, m_central);
    m_list->SetImageList(DetailImages::ImageListDetail());
    m_list->SetIconPDFIndex(DetailImages::Pdf);
    m_list->SetOnFilter(&TBrowseScreen::ListViewBrowse1Filter);
    connect(m_list, &TTALNListViewBrowse::LVItemClick, this, &TBrowseLinkedScreen::ListViewBrowseLinked1LVItemClick);
    m_central->layout()->addWidget(m_list);
    RefreshTexts();
    return m_list;
}

void TBrowseLinkedScreen::ListViewBrowseLinked1LVItemClick(int)
{
    // The record's detail screen comes with its own part of the program.
    Context().ShowNotAvailable();
}

void TBrowseLinkedScreen::RefreshTexts()
{
    if (!m_list)
        return;
    const int language = Context().LanguageIndex();
    m_list->setAccessibleName(BrowseTexts::BrowseList(language));
    m_list->Parts().SearchBox->setAccessibleName(BrowseTexts::Search(language));
    m_list->Parts().SearchBox->setPlaceholderText(BrowseTexts::Search(language));
}
