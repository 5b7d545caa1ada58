/*
 * Shows the profile editor as a navigator page and connects its two buttons. OK restores the
 * scroll position and asks the profiles screen to save, and that screen validates and stores the
 * values. Opening always refreshes texts and clears the form before any Fill. Back reloads the
 * list, which drops the edit. The forget-certificate command checks the server fields, asks for
 * confirmation, and then removes the stored certificate in the answer callback.
 */
#include "signin/TProfileScreen.h"

#include "runner/RequestHost.h"
#include "screens/Dialogs.h"
#include "screens/TScreenContext.h"
#include "signin/ProfileScreenTexts.h"
#include "signin/SignInHelp.h"
#include "signin/TProfileEditor.h"
#include "signin/TProfilesScreen.h"
#include "storage/TrustedCertificates.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TProfileScreen::TProfileScreen(TScreenContext& AContext, TProfilesScreen& AProfiles)
    : TScreen(u"TabItemProfile"_s, AContext), m_profiles(AProfiles)
{
    m_editor = new TProfileEditor(AContext, this);
    // Zero margins let the editor fill the whole screen.
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_editor);
    connect(m_editor, &TProfileEditor::okClicked, this, [this] {
        // Runs before SaveProfile, so the profile page is scrolled back even when validation keeps
        // the editor open.
        Context().Navigator().RestorePosition();
        m_profiles.SaveProfile();
    });
    connect(m_editor, &TProfileEditor::forgetCertificateClicked, this, &TProfileScreen::forgetCertificate);
}

TProfileForm TProfileScreen::Values() const
{
    return m_editor->Values();
}

void TProfileScreen::OpenNew()
{
    // Texts are refreshed first so the choice lists exist in the current language before the form
    // is cleared and filled.
    m_editor->RefreshTexts();
    m_editor->ClearProfileForm();
    Context().Navigator().SetActivePage(this);
}

void TProfileScreen::OpenExisting(const TProfileForm& AValues)
{
    m_editor->RefreshTexts();
    // Clearing first also returns to the first tab, which Fill does not do.
    m_editor->ClearProfileForm();
    m_editor->Fill(AValues);
    Context().Navigator().SetActivePage(this);
}

TBackStep TProfileScreen::Back(QWidget*)
{
    // Stay is returned because ShowProfiles has already made the list the active page.
    RestorePosition();
    m_profiles.ShowProfiles(); // the edit is dropped
    return TBackStep::Stay;
}

// Only the first sub-page ("Profil") goes back to the top.
void TProfileScreen::RestorePosition()
{
    // Looked up by object name, and does nothing unless the current tab is the profile page.
    auto* tabs = findChild<QTabWidget*>(u"TabControlProfile"_s);
    QWidget* page = tabs ? tabs->currentWidget() : nullptr;
    if (!page || page->objectName() != u"TabItemProfileProfile"_s)
        return;
    if (auto* scroll = qobject_cast<QScrollArea*>(page))
        scroll->verticalScrollBar()->setValue(0);
    // Also resets any scroll areas nested in the page.
    for (QScrollArea* box : page->findChildren<QScrollArea*>())
        box->verticalScrollBar()->setValue(0);
}

std::vector<THelpLayerDef> TProfileScreen::HelpLayers() const
{
    return SignInHelp::Profile();
}

void TProfileScreen::RefreshTexts()
{
    m_editor->RefreshTexts();
}

// Forgets the certificate trusted for the server of the fields, after asking.
void TProfileScreen::forgetCertificate()
{
    const TProfileForm values = m_editor->Values();
    bool portOk = false;
    // The port is trimmed before parsing: " 443 " gives 443, while "70000" or "" fail the check
    // below.
    const uint port = values.Port.trimmed().toUInt(&portOk);
    const int language = Context().LanguageIndex();
    if (values.Host.trimmed().isEmpty() || !portOk || port > 65535) {
        Context().ShowMessage(ProfileScreenTexts::NoServerToForget(language), u"MessageProfileInvalid"_s);
        return;
    }
    const QString host = values.Host.trimmed();
    const QString server = TrustedCertificates::ServerName(host, quint16(port));
    TScreenContext* context = &Context();
    // The callback captures the context pointer and copies of the values, not this, so it does not
    // touch the screen.
    Dialogs::Ask(Context(), ProfileScreenTexts::ForgetCertificateQuestion(language, server),
                 u"MessageForgetCertificate"_s, [context, host, port, server, language](bool yes) {
                     if (!yes)
                         return;
                     // The trusted-certificate file is opened in the data folder only after a yes.
                     TrustedCertificates store(TrustedCertificates::FileIn(context->DataFolderPath()));
                     const StorageStatus forgotten = store.Forget(host, quint16(port));
                     if (!forgotten)
                         context->Requests().ShowError(forgotten.message());
                     else
                         context->ShowMessage(ProfileScreenTexts::CertificateForgotten(language, server),
                                              u"MessageCertificateForgotten"_s);
                 },
                 true);
}
