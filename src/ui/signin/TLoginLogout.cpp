#include "signin/TLogin.h"
#include "signin/TLoginSession.h"

#include "navigation/TTileList.h"
#include "shell/runner/TarvikRequestThread.h"
#include "shell/TFormMain.h"
#include "shell/TileListView.h"

#include <QMessageBox>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace TLoginSession;

namespace {

TTileList& tilesOf(TTileListView* view)
{
    if (TTileList* tiles = TTileList::Of(view))
        return *tiles;
    return *new TTileList(view);
}

// "Logout" on the worker thread: the server's answer, which nothing needs beyond its success.
bool logoutStep(TFormMain* form)
{
    std::unique_ptr<TTarvikResult> answer = Execute(form, KorvexRequests::Logout());
    if (answer->DataType != TTarvikDataType::tdtBoolean && answer->DataType != TTarvikDataType::tdtResult)
        throw KorvexError(Text(form, u"xLensNepodOdhlasit"_s));
    if (answer->IsError)
        throw KorvexError(answer->ErrorMessage);
    auto value = As<TTarvikResultBoolean>(answer);
    return value && value->Result;
}

void signedOut(TFormMain& form)
{
    form.SessionHash.clear();
    form.BrowseResult.reset();
    form.LinkedBrowseResult.reset();
    form.MenuAction.reset();
    form.BackupMenuAction.reset();
    form.GraphID.clear();
    form.FilterID.clear();
    form.HandOvers().DropDatascopeTree();
    form.RefreshTexty(true, form.LanguageIndex()); // back to the built-in texts
    form.SetActivePage(form.Pages().TabItemProfiles);
}

} // namespace

void TLogin::Install(TFormMain& AForm)
{
    TFormMain* form = &AForm;
    QObject::connect(&tilesOf(AForm.lbDatabases()), &TTileList::itemClick, form,
                     [form](int row) { lbDatabasesItemClick(*form, row); });
    QObject::connect(&tilesOf(AForm.lbAgendas()), &TTileList::itemClick, form,
                     [form](int row) { lbAgendasItemClick(*form, row); });
    AForm.HandOvers().Login = [form] { Login(*form); };
    AForm.HandOvers().Logout = [form] { Logout(*form); };
}

void TLogin::PseudoLogout(TFormMain& AForm)
{
    AForm.SetActivePage(AForm.Pages().TabItemProfiles);
}

void TLogin::Logout(TFormMain& AForm)
{
    TFormMain* form = &AForm;
    auto* box = new QMessageBox(QMessageBox::Question, AForm.windowTitle(), AForm.Text(u"xLensOdhlasitQ"_s),
                                QMessageBox::Yes | QMessageBox::No, form);
    box->setObjectName(LogoutQuestionName);
    box->setDefaultButton(QMessageBox::No);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, form, [form, box](int) {
        if (box->standardButton(box->clickedButton()) != QMessageBox::Yes)
            return;
        PseudoLogout(*form);
        TTarvikRequestThread<bool>::Create([form] { return logoutStep(form); },
                                           [form](bool) { signedOut(*form); },
                                           [form](const std::exception& failure) {
                                               form->SetActivePage(form->Pages().TabItemProfiles);
                                               form->ShowError(MessageOf(failure));
                                           },
                                           form);
        form->ButtonBack()->hide();
    });
    box->open();
}
