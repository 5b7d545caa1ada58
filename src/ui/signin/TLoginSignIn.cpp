#include "signin/TLogin.h"
#include "signin/TLoginSession.h"

#include "navigation/NavigationLogging.h"
#include "navigation/TileColors.h"
#include "navigation/TTarvikIcons.h"
#include "navigation/TTileList.h"
#include "navigation/TTileModel.h"
#include "shell/runner/TarvikRequestThread.h"
#include "shell/TFormMain.h"
#include "shell/TileListView.h"
#include "storage/DataFolder.h"
#include "storage/TDictionaryTALNLang.h"

#include <QDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace TLoginSession;

namespace {

constexpr quint32 TileBlue = 0xFF0083B3;

// "Login" and "GetDatabases" on the worker thread; the database list, or a list with IsError and no table when a
// profile with a fixed database goes on without one.
std::shared_ptr<TTarvikResultDataSet> signInStep(TFormMain* form, const QString& domain, const QString& name,
                                                 const QString& password, const QString& fixedDatabase,
                                                 const KorvexRequests::DeviceIdentity& device)
{
    Progress(form, u"xLensLogging"_s);
    std::unique_ptr<TTarvikResult> login = Execute(form, KorvexRequests::Login(domain, name, password));
    if (login->IsError) {
        // The old session is closed first, so a failed sign-in leaves nothing open on the server.
        if (!Hash(form).isEmpty()) {
            try {
                (void)Execute(form, KorvexRequests::Logout());
            } catch (const std::exception&) {
                // its answer does not matter
            }
        }
        throw KorvexError(login->ErrorMessage);
    }
    auto hash = As<TTarvikResultString>(login);
    if (!hash)
        throw KorvexError(Text(form, u"xLensUnsupportedResultType"_s));
    SetHash(form, hash->Result);

    Progress(form, u"xLensGettingDatabases"_s);
    const QString noDatabase = Text(form, u"xLensNepodZiskatDB"_s);
    std::unique_ptr<TTarvikResult> answer;
    try {
        answer = Execute(form, KorvexRequests::GetDatabases(device));
    } catch (const std::exception&) {
        throw KorvexError(noDatabase); // the server's own message is not what the user needs here
    }
    if (answer->DataType == TTarvikDataType::tdtDataSet) {
        auto list = As<TTarvikResultDataSet>(answer);
        if (!list)
            throw KorvexError(noDatabase);
        if (list->IsError)
            throw KorvexError(list->ErrorMessage);
        return std::shared_ptr<TTarvikResultDataSet>(list.release());
    }
    if (answer->DataType == TTarvikDataType::tdtBoolean) {
        if (fixedDatabase.isEmpty())
            throw KorvexError(answer->ErrorMessage);
        auto none = std::make_shared<TTarvikResultDataSet>();
        none->IsError = true;
        none->ErrorMessage = answer->ErrorMessage;
        return none;
    }
    throw KorvexError(noDatabase);
}

TTileList& tilesOf(TTileListView* view)
{
    if (TTileList* tiles = TTileList::Of(view))
        return *tiles;
    return *new TTileList(view);
}

void fillDatabases(TFormMain& form, const ResultTable& table)
{
    TTileModel& model = *tilesOf(form.lbDatabases()).Model();
    ResultTable rows = table; // the cursor moves; the answer stays as it came
    const int pubName = rows.FieldByName(u"PubName");
    const int sysName = rows.FieldByName(u"SysName");
    const int iconId = rows.FindField(u"IkonId");
    TTarvikIcons icons(TIconSession{&form.Connection(), form.SessionHash, form.DataFolderPath()});
    const QImage databaseImage = TFormMain::VratBitmapu(u"database"_s).toImage();
    model.BeginUpdate();
    model.Clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TListBoxItemTALNTile tile;
        tile.TileTitle = rows.AsString(pubName);
        tile.TileImage = databaseImage;
        tile.SetTileColor(TileBlue);
        tile.ItemData = rows.AsString(sysName);
        const int icon = iconId >= 0 ? TTarvikIcons::IconIdFromText(rows.AsString(iconId)) : 0;
        if (icon != 0)
            tile.TileImageRGB = false; // the server's icon keeps its own colours
        const int row = model.AddTile(tile);
        if (icon != 0)
            icons.AddIcon(TTileImage(&model, row), icon, tile.ItemData);
    }
    model.EndUpdate();
    if (icons.IconCount() > 0) {
        // An icon that cannot be fetched leaves the tile's own image; the list is usable all the same.
        const QString failure = icons.LoadIconsBehindPanel(form);
        if (!failure.isEmpty())
            qCWarning(lcNavigation) << "database icons:" << failure;
    }
}

void signedIn(TFormMain& form, const std::shared_ptr<TTarvikResultDataSet>& list)
{
    if (!form.LoginDatabase.isEmpty()) {
        TLogin::ChangeDatabase(form, form.LoginDatabase);
        return;
    }
    if (!list || list->IsError || !list->Result) {
        form.ShowError(list ? list->ErrorMessage : form.Text(u"xLensNepodZiskatDB"_s));
        return;
    }
    fillDatabases(form, *list->Result);
    form.HideLoading();
    form.SetActivePage(form.Pages().TabItemDatabases);
    form.ButtonBack()->show();
    if (tilesOf(form.lbDatabases()).Model()->Count() == 1) {
        // One database needs no choice; the list comes back when opening it ends, however it ends.
        form.lbDatabases()->setEnabled(false);
        TLogin::lbDatabasesItemClick(form, 0);
    }
}

// "ChangeDatabase", "GetUserInfo" and perhaps "GetTranslatedText" on the worker thread; true when new texts came.
bool openDatabaseStep(TFormMain* form, const QString& database, const KorvexRequests::DeviceIdentity& device,
                      const QString& textsFile)
{
    Progress(form, u"xLensOpenningDatabase"_s);
    std::unique_ptr<TTarvikResult> answer = Execute(form, KorvexRequests::ChangeDatabase(database, device));
    if (auto dialog = As<TTarvikResultDialog>(answer))
        throw KorvexError(dialog->Result ? dialog->Result->Msg : dialog->ErrorMessage);
    auto opened = As<TTarvikResultBoolean>(answer);
    if (!opened)
        throw KorvexError(answer && answer->IsError ? answer->ErrorMessage
                                                    : Text(form, u"xLensUnsupportedResultType"_s));
    if (opened->IsError)
        throw KorvexError(opened->ErrorMessage);
    if (!opened->Result)
        throw KorvexError(Text(form, u"xLensNepodNastavitDB"_s));

    bool fetch = true;
    std::unique_ptr<TTarvikResult> info = Execute(form, KorvexRequests::GetUserInfo());
    if (auto table = As<TTarvikResultDataSet>(info); table && !table->IsError && table->Result) {
        ResultTable rows = *table->Result;
        rows.First();
        const int nazev = rows.FindField(u"Nazev");
        const int hodnota = rows.FindField(u"Hodnota");
        if (!rows.Eof() && nazev >= 0 && hodnota >= 0 && rows.AsString(nazev) == u"UzivJazyk"_s) {
            const QString language = rows.AsString(hodnota);
            const QString version = table->Version;
            TRequestJobs::Synchronize([&] {
                // Czech users read the built-in texts; others keep the texts fetched for this server version.
                if (language == u"1"_s || language == u"6"_s
                    || (language == form->UzivJazykDB && version == form->VerzeBirch))
                    fetch = false;
                form->UzivJazykDB = language;
                form->VerzeBirch = version;
            });
            if (!fetch) {
                const StorageStatus saved = form->Dictionary().SaveToFile(textsFile);
                if (!saved)
                    qCWarning(lcNavigation) << saved.message();
            }
        }
    }
    if (!fetch) {
        const StorageStatus loaded = form->Dictionary().LoadFromFile(textsFile);
        if (!loaded)
            throw KorvexError(loaded.message());
        return false;
    }

    Progress(form, u"xLensGettingTranslation"_s);
    QStringList keys = TDictionaryTALNLang::LocalKeys();
    std::unique_ptr<TTarvikResult> texts = Execute(form, KorvexRequests::GetTranslatedText(keys));
    if (auto table = As<TTarvikResultDataSet>(texts)) {
        if (table->IsError)
            throw KorvexError(table->ErrorMessage);
        if (table->Result)
            form->Dictionary().LoadFromDataSet(*table->Result);
        const StorageStatus saved = form->Dictionary().SaveToFile(textsFile);
        if (!saved)
            throw KorvexError(saved.message());
        return true;
    }
    auto done = As<TTarvikResultBoolean>(texts);
    if (!done)
        throw KorvexError(texts && texts->IsError ? texts->ErrorMessage
                                                  : Text(form, u"xLensUnsupportedResultType"_s));
    if (done->IsError)
        throw KorvexError(done->ErrorMessage);
    if (!done->Result)
        throw KorvexError(Text(form, u"xLensNepodNacistData"_s));
    return false;
}

} // namespace

void TLogin::Login(TFormMain& AForm)
{
    TFormMain* form = &AForm;
    KorvexConnection& connection = AForm.Connection();
    connection.LoginProtocol = AForm.LoginProtocol;
    connection.LoginHTTP = AForm.LoginHTTP;
    connection.LoginHost = AForm.LoginHost;
    connection.LoginPort = AForm.LoginPort;
    const KorvexRequests::DeviceIdentity device = Identity(AForm);
    TTarvikRequestThread<std::shared_ptr<TTarvikResultDataSet>>::Create(
        [form, domain = AForm.LoginDomain, name = AForm.LoginName, password = AForm.LoginPassword,
         fixed = AForm.LoginDatabase, device] { return signInStep(form, domain, name, password, fixed, device); },
        [form](std::shared_ptr<TTarvikResultDataSet> list) { signedIn(*form, list); },
        [form](const std::exception& failure) { form->ShowError(MessageOf(failure)); }, form, true);
}

void TLogin::ChangeDatabase(TFormMain& AForm, const QString& ADatabaseName)
{
    TFormMain* form = &AForm;
    const QString textsFile = QDir(AForm.DataFolderPath()).filePath(u"hlasky.dat"_s);
    TTarvikRequestThread<bool>::Create(
        [form, ADatabaseName, device = Identity(AForm), textsFile] {
            return openDatabaseStep(form, ADatabaseName, device, textsFile);
        },
        [form, ADatabaseName](bool) {
            form->RefreshTexty(false, form->LanguageIndex());
            TLogin::UkazAgendy(*form);
            form->lbDatabases()->setEnabled(true);
            form->CurrentDatabaseName = ADatabaseName;
        },
        [form](const std::exception& failure) {
            form->ShowError(MessageOf(failure));
            form->lbDatabases()->setEnabled(true);
            form->SetActivePage(form->Pages().TabItemProfiles);
        },
        form, true);
}

void TLogin::lbDatabasesItemClick(TFormMain& AForm, int ARow)
{
    const TTileModel* model = tilesOf(AForm.lbDatabases()).Model();
    if (ARow < 0 || ARow >= model->Count())
        return;
    ChangeDatabase(AForm, model->Tile(ARow).ItemData);
}
