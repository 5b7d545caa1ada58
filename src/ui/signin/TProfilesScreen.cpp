/*
 * Implements the profile list: each stored profile is a tile, and clicking a tile signs in with
 * that profile. The screen has a separate edit mode, active whenever a tile is checked, which
 * shows five round buttons for new, edit, delete, up and down. CheckedRow is the mode switch, and
 * UpdateProfileButtons must follow every check change so the buttons match. Changes go to the
 * TTarvikProfiles object held by the session. ShowProfiles reloads from storage and rebuilds the
 * tiles, and a tile's Tag holds the profile ID so row actions can find the stored profile.
 */
#include "signin/TProfilesScreen.h"

#include "runner/RequestHost.h"
#include "screens/Dialogs.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "signin/ProfileScreenTexts.h"
#include "signin/SignInHelp.h"
#include "signin/TLogin.h"
#include "signin/TProfileScreen.h"
#include "storage/DataFolder.h"
#include "storage/DemoFolderProfiles.h"
#include "storage/ProfileForm.h"
#include "storage/TTarvikProfiles.h"
#include "tiles/TTileList.h"
#include "tiles/TTileModel.h"
#include "widgets/AppImages.h"
#include "widgets/TileListView.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPointer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The tile image of a profile's Icon.
QString imageName(const QString& icon)
{
    // Any Icon other than "1", "2" or "3", including an empty one, gets the default image.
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
    ProfileScreenTexts::ProfileButton meaning;
};
using PB = ProfileScreenTexts::ProfileButton;
// Each button spans two 35-pixel rows of its column: New takes rows 0–1 of column 2, and Down
// takes rows 3–4 of column 1.
constexpr RoundButton RoundButtons[] = {
    {u"crProfilesButtonNew", u"+", u"#3CB371", 2, 0, PB::New},
    {u"crProfilesButtonEdit", u"\u270E", u"#FF8C00", 1, 1, PB::Edit},
    {u"crProfilesButtonDelete", u"\u2715", u"#FF0000", 0, 2, PB::Delete},
    {u"crProfilesButtonUp", u"\u2191", u"#00BFFF", 2, 2, PB::Up},
    {u"crProfilesButtonDown", u"\u2193", u"#00008B", 1, 3, PB::Down},
};
// A 60-pixel button fits a 70 × 70 cell, because two rows of 35 make 70.
constexpr int ButtonColumnWidth = 70;
constexpr int ButtonRowHeight = 35;

} // namespace

TProfilesScreen::TProfilesScreen(TScreenContext& AContext)
    : TTileScreen(u"TabItemProfiles"_s, u"Profiles"_s, u"lbProfiles"_s, AContext)
{
    List()->setItemHeight(TTileListView::DefaultItemHeight);
    // In edit mode a tile click only leaves edit mode; it does not sign in.
    connect(&Tiles(), &TTileList::itemClick, this, [this](int row) {
        if (CheckedRow() >= 0) {
            UncheckTile();
            UpdateProfileButtons();
        } else {
            LoginWithTile(row);
        }
    });
    connect(&Tiles(), &TTileList::editModeRequest, this, &TProfilesScreen::CheckTile);
    buildButtons();
}

void TProfilesScreen::AddMenuItems(TTALNMenuItemSet& AItems) const
{
    // The offered item depends on whether edit mode is on.
    AItems.insert(CheckedRow() >= 0 ? TTALNMenuItems::miProfiles : TTALNMenuItems::miEditProfiles);
}

void TProfilesScreen::ForgetHeaderNames(TSession& ASession) const
{
    ASession.LoginProfile.clear();
    ASession.LoginAgenda.clear();
    ASession.LoginDatascope.clear();
    ASession.LoginBrowse.clear();
}

std::vector<THelpLayerDef> TProfilesScreen::HelpLayers() const
{
    return SignInHelp::Profiles();
}

// Loads, shows and rewrites the profiles. The demo data folder gets its two profiles on first use, and at every
// start they are pointed at the demo server of this run, which takes other ports each time.
void TProfilesScreen::Start()
{
    TSession& session = Context().Session();
    const QString file = DataFolder(Context().DataFolderPath()).profilesFile();
    // A new profiles object is created on each start, bound to the data folder's profiles file and
    // the dictionary.
    session.Profiles = std::make_shared<TTarvikProfiles>(file, &Context().Dictionary());
    const TAppOptions& o = Context().Options();
    const bool demo = !o.demoHost.isEmpty();
    // Decided before any save, since the SaveProfiles call below creates the file.
    const bool firstUse = demo && !QFileInfo::exists(file);
    const auto keepDemoProfiles = [&] {
        const StorageStatus kept = DemoFolderProfiles::Keep(*session.Profiles, Context().DataFolderPath(),
                                                            {o.demoHost, o.demoRestPort, o.demoTcpPort}, firstUse);
        if (!kept)
            report(kept.message());
    };
    if (firstUse)
        keepDemoProfiles(); // before the first load, which would otherwise put the built-in profile in
    UpdateProfileButtons();
    ShowProfiles();
    // On later starts the profiles are loaded by ShowProfiles first, then repointed, and the save
    // below writes the change.
    if (demo && !firstUse)
        keepDemoProfiles();
    const StorageStatus saved = session.Profiles->SaveProfiles();
    if (!saved)
        report(saved.message());
}

void TProfilesScreen::report(const QString& AMessage)
{
    Context().Requests().ShowError(AMessage);
}

void TProfilesScreen::buildButtons()
{
    m_buttons = new QWidget(this);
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
    // The panel is 210 × 175 pixels and is placed by hand instead of by a layout.
    m_buttons->setFixedSize(3 * ButtonColumnWidth, 5 * ButtonRowHeight);
    placeButtons();
    // Runs last because it looks each button up by name.
    RefreshTexts();
}

// The round buttons show a sign only, so what they do is said to screen readers and in their tips.
void TProfilesScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    for (const RoundButton& b : RoundButtons) {
        QToolButton* button = Button(QString::fromUtf16(b.name));
        const QString name = ProfileScreenTexts::ButtonName(language, b.meaning);
        button->setAccessibleName(name);
        button->setToolTip(name);
        button->setAccessibleDescription(ProfileScreenTexts::ButtonDescription(language, b.meaning));
    }
}

QToolButton* TProfilesScreen::Button(const QString& AObjectName) const
{
    // Returns null when no button has that name.
    return m_buttons->findChild<QToolButton*>(AObjectName);
}

void TProfilesScreen::resizeEvent(QResizeEvent* AEvent)
{
    TTileScreen::resizeEvent(AEvent);
    placeButtons();
}

void TProfilesScreen::placeButtons()
{
    // Keeps a 10-pixel gap from the bottom-right corner, and raise keeps the panel above the tile
    // list.
    m_buttons->move(width() - m_buttons->width() - 10, height() - m_buttons->height() - 10);
    m_buttons->raise();
}

void TProfilesScreen::UpdateProfileButtons()
{
    const bool editMode = CheckedRow() >= 0;
    // Both the buttons and their panel are shown or hidden by edit mode.
    for (QToolButton* button : m_buttons->findChildren<QToolButton*>())
        button->setVisible(editMode);
    m_buttons->setVisible(editMode);
    if (editMode)
        placeButtons();
}

void TProfilesScreen::rebuildTiles()
{
    TTileModel& model = Model();
    // The model is cleared and refilled as one update, in the profiles' stored order.
    model.BeginUpdate();
    model.Clear();
    for (const TTarvikProfile& p : Context().Session().Profiles->OrderedProfiles()) {
        TListBoxItemTALNTile tile;
        tile.TileTitle = p.Name;
        // The profile ID is kept in Tag so idAt can map a row back to its profile.
        tile.Tag = p.ID;
        tile.TileImage = VratBitmapu(imageName(p.Icon)).toImage();
        tile.SetTileColor(ProfileColorValue(p.Color));
        model.AddTile(tile);
    }
    model.EndUpdate();
}

void TProfilesScreen::ShowProfiles()
{
    // The page is switched before loading, so a load error is reported over the list.
    Context().Navigator().SetActivePage(this);
    const StorageStatus loaded = Context().Session().Profiles->LoadProfiles();
    if (!loaded)
        report(loaded.message());
    // Tiles are rebuilt even when loading failed, from whatever the profiles object holds.
    rebuildTiles();
    UncheckTile();
    UpdateProfileButtons();
}

int TProfilesScreen::CheckedRow() const
{
    return Model().CheckedRow();
}

qint32 TProfilesScreen::idAt(int ARow) const
{
    const TTileModel& model = Model();
    // Returns 0 for any row outside the model, -1 from no check included, and callers treat 0 as
    // nothing to act on.
    return ARow >= 0 && ARow < model.Count() ? model.Tile(ARow).Tag : 0;
}

void TProfilesScreen::CheckTile(int ARow)
{
    // Out-of-range rows are ignored, which also covers a failed indexOf in move.
    if (ARow < 0 || ARow >= Model().Count())
        return;
    Model().CheckOnly(ARow);
    UpdateProfileButtons();
}

void TProfilesScreen::UncheckTile()
{
    // Leaves the buttons as they are; callers call UpdateProfileButtons themselves.
    Model().CheckOnly(-1);
}

void TProfilesScreen::EditProfiles()
{
    // With tiles, edit mode starts on the first one; with none, it stays off.
    if (Model().Count() > 0)
        CheckTile(0);
    else
        UncheckTile();
    UpdateProfileButtons();
}

void TProfilesScreen::LoginWithTile(int ARow)
{
    const TTarvikProfile* p = Context().Session().Profiles->GetProfileByID(idAt(ARow));
    if (!p)
        return;
    TSession& s = Context().Session();
    s.LoginDomain = p->Domain;
    s.LoginName = p->UserName;
    s.LoginProfile = p->Name;
    s.LoginPassword = p->Password;
    s.LoginDatabase = p->Database;
    s.LoginHost = p->Server;
    // The numeric port is stored in the session as text.
    s.LoginPort = QString::number(p->Port);
    s.LoginProtocol = p->Protocol;
    s.LoginHTTP = p->HTTP;
    s.LoginLanding = p->Landing;
    TLogin::Login(Context());
}

void TProfilesScreen::OnMenuNewProfileClick()
{
    UncheckTile();
    UpdateProfileButtons();
    m_editor->OpenNew();
}

void TProfilesScreen::OnMenuEditProfileClick()
{
    // Read before UncheckTile, because idAt depends on the checked row.
    const TTarvikProfile* p = Context().Session().Profiles->GetProfileByID(idAt(CheckedRow()));
    if (!p)
        return;
    const TProfileForm values = TProfileForm::FromProfile(*p);
    UncheckTile();
    UpdateProfileButtons();
    m_editor->OpenExisting(values);
}

void TProfilesScreen::OnMenuDeleteProfileClick()
{
    const qint32 id = idAt(CheckedRow());
    if (id == 0)
        return;
    // The answer arrives in a callback, so the guard skips the work if this screen was destroyed
    // in between.
    QPointer<TProfilesScreen> self(this);
    Dialogs::Ask(Context(), Context().Text(u"xLensOpravduSiPrejZmazVybranyProf"_s), u"MessageDeleteProfile"_s,
                 [self, id](bool yes) {
                     if (!yes || !self)
                         return;
                     const StorageStatus deleted = self->Context().Session().Profiles->DeleteProfile(id);
                     if (!deleted)
                         self->report(deleted.message());
                     // The list is reloaded even when deleting failed.
                     self->ShowProfiles();
                 },
                 true);
}

void TProfilesScreen::move(int AStep)
{
    const qint32 id = idAt(CheckedRow());
    if (id == 0)
        return;
    TTarvikProfiles& profiles = *Context().Session().Profiles;
    // Negative steps move up and all others move down; the buttons pass -1 and +1.
    const StorageStatus moved = AStep < 0 ? profiles.MoveProfileUp(id) : profiles.MoveProfileDown(id);
    if (!moved)
        report(moved.message());
    rebuildTiles();
    // Rebuilding the model loses the check, so the moved profile is checked again at its new row:
    // a profile at row 2 moved up is checked at row 1.
    CheckTile(int(profiles.OrderedIDs().indexOf(id)));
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
    const QString error = ProfileFormError(values, Context().Dictionary());
    // On an invalid form the message is shown and the editor stays open with its values.
    if (!error.isEmpty()) {
        Context().ShowMessage(error, u"MessageProfileInvalid"_s);
        return;
    }
    Context().Navigator().SetActivePage(this);
    // The form is converted to a stored profile; ShowProfiles below reloads, so the tiles show
    // what was stored.
    const StorageStatus stored = Context().Session().Profiles->StoreProfile(ProfileFromForm(values));
    if (!stored)
        report(stored.message());
    ShowProfiles();
}
