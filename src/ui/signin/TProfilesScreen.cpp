#include "signin/TProfilesScreen.h"

#include "navigation/TTileList.h"
#include "navigation/TTileModel.h"
#include "shell/TFormMain.h"
#include "shell/TileListView.h"
#include "signin/ProfileScreenTexts.h"
#include "signin/TProfileEditor.h"
#include "storage/DataFolder.h"
#include "storage/ProfileForm.h"
#include "storage/TrustedCertificates.h"
#include "storage/TTarvikProfiles.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The tile image of a profile's Icon.
QString imageName(const QString& icon)
{
    if (icon == u"1"_s)
        return u"database"_s;
    if (icon == u"2"_s)
        return u"folder"_s;
    if (icon == u"3"_s)
        return u"application rev"_s;
    return u"default profile"_s;
}

// The round buttons of edit mode: name, sign, fill colour and place in the 3 × 5 grid (each two rows high).
struct RoundButton
{
    const char16_t* name;
    const char16_t* sign;
    const char16_t* color;
    int column;
    int row;
};
constexpr RoundButton RoundButtons[] = {
    {u"crProfilesButtonNew", u"+", u"#3CB371", 2, 0},    {u"crProfilesButtonEdit", u"\u270E", u"#FF8C00", 1, 1},
    {u"crProfilesButtonDelete", u"\u2715", u"#FF0000", 0, 2}, {u"crProfilesButtonUp", u"\u2191", u"#00BFFF", 2, 2},
    {u"crProfilesButtonDown", u"\u2193", u"#00008B", 1, 3},
};
constexpr int ButtonColumnWidth = 70;
constexpr int ButtonRowHeight = 35;

} // namespace

TProfilesScreen::TProfilesScreen(TFormMain& form) : QObject(&form), m_form(form)
{
    setObjectName(u"ProfilesScreen"_s);
    m_tiles = new TTileList(form.lbProfiles());
    form.lbProfiles()->setItemHeight(TTileListView::DefaultItemHeight);
    connect(m_tiles, &TTileList::itemClick, this, [this](int row) {
        if (CheckedRow() >= 0) {
            UncheckTile();
            UpdateProfileButtons();
        } else {
            LoginWithTile(row);
        }
    });
    connect(m_tiles, &TTileList::editModeRequest, this, &TProfilesScreen::CheckTile);
    buildButtons();
    m_editor = new TProfileEditor(form);
    connect(m_editor, &TProfileEditor::okClicked, this, [this] {
        m_form.RestorePosition();
        SaveProfile();
    });
    connect(m_editor, &TProfileEditor::forgetCertificateClicked, this, [this] {
        const TProfileForm values = m_editor->Values();
        bool portOk = false;
        const uint port = values.Port.trimmed().toUInt(&portOk);
        const int language = m_form.LanguageIndex();
        if (values.Host.trimmed().isEmpty() || !portOk || port > 65535) {
            m_form.ShowMessage(ProfileScreenTexts::NoServerToForget(language), u"MessageProfileInvalid"_s);
            return;
        }
        const QString host = values.Host.trimmed();
        const QString server = TrustedCertificates::ServerName(host, quint16(port));
        auto* box = new QMessageBox(QMessageBox::Question, m_form.windowTitle(),
                                    ProfileScreenTexts::ForgetCertificateQuestion(language, server),
                                    QMessageBox::Yes | QMessageBox::No, &m_form);
        box->setObjectName(u"MessageForgetCertificate"_s);
        box->setWindowModality(Qt::WindowModal);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QMessageBox::finished, this, [this, host, port, server, language](int result) {
            if (result != QMessageBox::Yes)
                return;
            TrustedCertificates store(TrustedCertificates::FileIn(m_form.DataFolderPath()));
            const StorageStatus forgotten = store.Forget(host, quint16(port));
            if (!forgotten)
                m_form.ShowError(forgotten.message());
            else
                m_form.ShowMessage(ProfileScreenTexts::CertificateForgotten(language, server),
                                   u"MessageCertificateForgotten"_s);
        });
        box->open();
    });

    TShellHandOvers& h = form.HandOvers();
    h.ShowProfiles = [this] { ShowProfiles(); };
    h.HasCheckedProfile = [this] { return CheckedRow() >= 0; };
    h.EditProfiles = [this] { EditProfiles(); };
    h.ProfileEdit = [this] { OnMenuEditProfileClick(); };
    h.ProfileDelete = [this] { OnMenuDeleteProfileClick(); };
    h.ProfileUp = [this] { OnMenuUpClick(); };
    h.ProfileDown = [this] { OnMenuDownClick(); };
}

TProfilesScreen* TProfilesScreen::Install(TFormMain& form)
{
    if (TProfilesScreen* existing = Of(form))
        return existing;
    auto* screen = new TProfilesScreen(form);
    const QString file = screen->profilesFile();
    form.Profiles = std::make_shared<TTarvikProfiles>(file, &form.Dictionary());
    if (!form.Options().demoHost.isEmpty() && !QFileInfo::exists(file))
        screen->createDemoFolderProfiles();
    screen->UpdateProfileButtons();
    screen->ShowProfiles();
    const StorageStatus saved = form.Profiles->SaveProfiles();
    if (!saved)
        screen->report(saved.message());
    return screen;
}

TProfilesScreen* TProfilesScreen::Of(const TFormMain& form)
{
    return form.findChild<TProfilesScreen*>(u"ProfilesScreen"_s, Qt::FindDirectChildrenOnly);
}

QString TProfilesScreen::profilesFile() const
{
    return DataFolder(m_form.DataFolderPath()).profilesFile();
}

// The demo data folder signs in to the server running inside this process, once over each transport.
void TProfilesScreen::createDemoFolderProfiles()
{
    const TFormMainOptions& o = m_form.Options();
    TTarvikProfiles& store = *m_form.Profiles;
    store.AddProfile(0, u"Demo REST"_s, 0, u"0"_s, QString(), QString(), u"novak"_s, u"demo"_s, QString(),
                     o.demoHost, o.demoRestPort, qint64(TTALNLoginProtocol::tlpRest), u"HTTP"_s, 0);
    store.AddProfile(0, u"Demo TCP"_s, 1, u"1"_s, ProfileColorText(0xFF0083B3), QString(), u"novak"_s, u"demo"_s,
                     QString(), o.demoHost, o.demoTcpPort, qint64(TTALNLoginProtocol::tlpDataSnap), u"HTTP"_s, 0);
    const StorageStatus saved = store.SaveProfiles();
    if (!saved)
        report(saved.message());
}

void TProfilesScreen::report(const QString& message)
{
    m_form.ShowError(message);
}

void TProfilesScreen::buildButtons()
{
    QWidget* page = m_form.Pages().TabItemProfiles;
    m_page = page;
    m_buttons = new QWidget(page);
    m_buttons->setObjectName(u"layProfileButtons"_s);
    auto* grid = new QGridLayout(m_buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int c = 0; c < 3; ++c)
        grid->setColumnMinimumWidth(c, ButtonColumnWidth);
    for (int r = 0; r < 5; ++r)
        grid->setRowMinimumHeight(r, ButtonRowHeight);
    for (const RoundButton& b : RoundButtons) {
        auto* button = new QToolButton(m_buttons);
        button->setObjectName(QString::fromUtf16(b.name));
        button->setText(QString::fromUtf16(b.sign));
        button->setFixedSize(60, 60);
        button->setStyleSheet(u"QToolButton { background: %1; color: white; border-radius: 30px; font-size: 24px; "
                              u"font-weight: bold; }"_s.arg(QString::fromUtf16(b.color)));
        grid->addWidget(button, b.row, b.column, 2, 1, Qt::AlignCenter);
    }
    connect(Button(u"crProfilesButtonNew"_s), &QToolButton::clicked, this, &TProfilesScreen::OnMenuNewProfileClick);
    connect(Button(u"crProfilesButtonEdit"_s), &QToolButton::clicked, this, &TProfilesScreen::OnMenuEditProfileClick);
    connect(Button(u"crProfilesButtonDelete"_s), &QToolButton::clicked, this,
            &TProfilesScreen::OnMenuDeleteProfileClick);
    connect(Button(u"crProfilesButtonUp"_s), &QToolButton::clicked, this, &TProfilesScreen::OnMenuUpClick);
    connect(Button(u"crProfilesButtonDown"_s), &QToolButton::clicked, this, &TProfilesScreen::OnMenuDownClick);
    m_buttons->setFixedSize(3 * ButtonColumnWidth, 5 * ButtonRowHeight);
    page->installEventFilter(this);
    placeButtons();
}

QToolButton* TProfilesScreen::Button(const QString& objectName) const
{
    return m_buttons->findChild<QToolButton*>(objectName);
}

bool TProfilesScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The page is the one remembered, not asked of the window: the page still receives events while the
    // window is being destroyed, when the window is no longer a TFormMain to ask.
    if (watched == m_page && event->type() == QEvent::Resize)
        placeButtons();
    return QObject::eventFilter(watched, event);
}

void TProfilesScreen::placeButtons()
{
    const QWidget* page = m_page;
    m_buttons->move(page->width() - m_buttons->width() - 10, page->height() - m_buttons->height() - 10);
    m_buttons->raise();
}

void TProfilesScreen::UpdateProfileButtons()
{
    const bool editMode = CheckedRow() >= 0;
    for (QToolButton* button : m_buttons->findChildren<QToolButton*>())
        button->setVisible(editMode);
    m_buttons->setVisible(editMode);
    if (editMode)
        placeButtons();
}

void TProfilesScreen::rebuildTiles()
{
    TTileModel* model = m_tiles->Model();
    model->BeginUpdate();
    model->Clear();
    for (const TTarvikProfile& p : m_form.Profiles->OrderedProfiles()) {
        TListBoxItemTALNTile tile;
        tile.TileTitle = p.Name;
        tile.Tag = p.ID;
        tile.TileImage = TFormMain::VratBitmapu(imageName(p.Icon)).toImage();
        tile.SetTileColor(ProfileColorValue(p.Color));
        model->AddTile(tile);
    }
    model->EndUpdate();
}

void TProfilesScreen::ShowProfiles()
{
    m_form.SetActivePage(m_form.Pages().TabItemProfiles);
    const StorageStatus loaded = m_form.Profiles->LoadProfiles();
    if (!loaded)
        report(loaded.message());
    rebuildTiles();
    UncheckTile();
    UpdateProfileButtons();
    m_form.UpdateAllLogos();
}

int TProfilesScreen::CheckedRow() const
{
    return m_tiles->Model()->CheckedRow();
}

qint32 TProfilesScreen::idAt(int row) const
{
    const TTileModel* model = m_tiles->Model();
    return row >= 0 && row < model->Count() ? model->Tile(row).Tag : 0;
}

void TProfilesScreen::CheckTile(int row)
{
    if (row < 0 || row >= m_tiles->Model()->Count())
        return;
    m_tiles->Model()->CheckOnly(row);
    UpdateProfileButtons();
}

void TProfilesScreen::UncheckTile()
{
    m_tiles->Model()->CheckOnly(-1);
}

void TProfilesScreen::EditProfiles()
{
    if (m_tiles->Model()->Count() > 0)
        CheckTile(0);
    else
        UncheckTile();
    UpdateProfileButtons();
}

void TProfilesScreen::LoginWithTile(int row)
{
    const TTarvikProfile* p = m_form.Profiles->GetProfileByID(idAt(row));
    if (!p)
        return;
    m_form.LoginDomain = p->Domain;
    m_form.LoginName = p->UserName;
    m_form.LoginProfile = p->Name;
    m_form.LoginPassword = p->Password;
    m_form.LoginDatabase = p->Database;
    m_form.LoginHost = p->Server;
    m_form.LoginPort = QString::number(p->Port);
    m_form.LoginProtocol = p->Protocol;
    m_form.LoginHTTP = p->HTTP;
    m_form.LoginLanding = p->Landing;
    m_form.HandOvers().Login();
}

void TProfilesScreen::OnMenuNewProfileClick()
{
    UncheckTile();
    UpdateProfileButtons();
    m_editor->RefreshTexts();
    m_editor->ClearProfileForm();
    m_form.SetActivePage(m_form.Pages().TabItemProfile);
}

void TProfilesScreen::OnMenuEditProfileClick()
{
    const TTarvikProfile* p = m_form.Profiles->GetProfileByID(idAt(CheckedRow()));
    if (!p)
        return;
    const TProfileForm values = TProfileForm::FromProfile(*p);
    UncheckTile();
    UpdateProfileButtons();
    m_editor->RefreshTexts();
    m_editor->ClearProfileForm();
    m_editor->Fill(values);
    m_form.SetActivePage(m_form.Pages().TabItemProfile);
}

void TProfilesScreen::OnMenuDeleteProfileClick()
{
    const qint32 id = idAt(CheckedRow());
    if (id == 0)
        return;
    auto* box = new QMessageBox(QMessageBox::Question, m_form.windowTitle(),
                                m_form.Text(u"xLensOpravduSiPrejZmazVybranyProf"_s),
                                QMessageBox::Yes | QMessageBox::No, &m_form);
    box->setObjectName(u"MessageDeleteProfile"_s);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, id](int result) {
        if (result != QMessageBox::Yes)
            return;
        const StorageStatus deleted = m_form.Profiles->DeleteProfile(id);
        if (!deleted)
            report(deleted.message());
        ShowProfiles();
    });
    box->open();
}

void TProfilesScreen::move(int step)
{
    const qint32 id = idAt(CheckedRow());
    if (id == 0)
        return;
    const StorageStatus moved =
        step < 0 ? m_form.Profiles->MoveProfileUp(id) : m_form.Profiles->MoveProfileDown(id);
    if (!moved)
        report(moved.message());
    rebuildTiles();
    const QList<qint32> order = m_form.Profiles->OrderedIDs();
    CheckTile(int(order.indexOf(id)));
}

void TProfilesScreen::OnMenuUpClick()
{
    move(-1);
}

void TProfilesScreen::OnMenuDownClick()
{
    move(+1);
}

void TProfilesScreen::SaveProfile()
{
    const TProfileForm values = m_editor->Values();
    const QString error = ProfileFormError(values, m_form.Dictionary());
    if (!error.isEmpty()) {
        m_form.ShowMessage(error, u"MessageProfileInvalid"_s);
        return;
    }
    m_form.SetActivePage(m_form.Pages().TabItemProfiles);
    const StorageStatus stored = m_form.Profiles->StoreProfile(ProfileFromForm(values));
    if (!stored)
        report(stored.message());
    ShowProfiles();
}
