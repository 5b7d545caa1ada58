#include "signin/TLogin.h"

#include "navigation/NavigationLogging.h"
#include "navigation/TTarvikIcons.h"
#include "protocol/KorvexError.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"
#include "signin/TDatabasesScreen.h"
#include "storage/KeepAside.h"
#include "storage/TDictionaryTALNLang.h"
#include "tiles/TTileModel.h"
#include "widgets/AppImages.h"
#include "widgets/TileListView.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;
using namespace RequestSteps;

namespace {

constexpr quint32 TileBlue = 0xFF0083B3;

// "Login" and "GetDatabases" on the worker thread; the database list, or a list with IsError and no table when a
// profile with a fixed database goes on without one. The new session hash is left in ACall.
std::shared_ptr<TTarvikResultDataSet> signInStep(const TScreenContext* context, TSessionCall& ACall,
                                                 const QString& domain, const QString& name, const QString& password,
                                                 const QString& fixedDatabase,
                                                 const KorvexRequests::DeviceIdentity& device)
{
    Progress(*context, u"xLensLogging"_s);
    std::unique_ptr<TTarvikResult> login = ACall.Execute(KorvexRequests::Login(domain, name, password));
    if (login->IsError) {
        // The old session is closed first, so a failed sign-in leaves nothing open on the server.
        if (!ACall.Hash.isEmpty()) {
            try {
                (void)ACall.Execute(KorvexRequests::Logout());
            } catch (const std::exception&) {
                // its answer does not matter
            }
        }
        throw KorvexError(login->ErrorMessage);
    }
    auto hash = ResultAs<TTarvikResultString>(login);
    if (!hash)
        throw KorvexError(context->Text(u"xLensUnsupportedResultType"_s));
    ACall.Hash = hash->Result;

    Progress(*context, u"xLensGettingDatabases"_s);
    const QString noDatabase = context->Text(u"xLensNepodZiskatDB"_s);
    std::unique_ptr<TTarvikResult> answer;
    try {
        answer = ACall.Execute(KorvexRequests::GetDatabases(device));
    } catch (const std::exception&) {
        throw KorvexError(noDatabase); // the server's own message is not what the user needs here
    }
    if (answer->DataType == TTarvikDataType::tdtDataSet) {
        auto list = ResultAs<TTarvikResultDataSet>(answer);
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

void fillDatabases(TScreenContext& context, TDatabasesScreen& screen, const ResultTable& table)
{
    TTileModel& model = screen.Model();
    ResultTable rows = table; // the cursor moves; the answer stays as it came
    const int pubName = rows.FieldByName(u"PubName");
    const int sysName = rows.FieldByName(u"SysName");
    const int iconId = rows.FindField(u"IkonId");
    const TSession& session = context.Session();
    TTarvikIcons icons(TIconSession{&session.Connection(), session.SessionHash, context.DataFolderPath()});
    const QImage databaseImage = VratBitmapu(u"database"_s).toImage();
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
        const QString failure = icons.LoadIconsBehindPanel(context.Requests());
        if (!failure.isEmpty())
            qCWarning(lcNavigation) << "database icons:" << failure;
    }
}

void signedIn(TScreenContext& context, const std::shared_ptr<TTarvikResultDataSet>& list)
{
    TSession& session = context.Session();
    if (!session.LoginDatabase.isEmpty()) {
        TLogin::ChangeDatabase(context, session.LoginDatabase);
        return;
    }
    if (!list || list->IsError || !list->Result) {
        context.Requests().ShowError(list ? list->ErrorMessage : context.Text(u"xLensNepodZiskatDB"_s));
        return;
    }
    auto* screen = context.Navigator().Find<TDatabasesScreen>();
    fillDatabases(context, *screen, *list->Result);
    context.Requests().HideLoading();
    context.Navigator().SetActivePage(screen);
    if (screen->Model().Count() == 1) {
        // One database needs no choice; the list comes back when opening it ends, however it ends.
        screen->List()->setEnabled(false);
        TLogin::lbDatabasesItemClick(context, 0);
    }
}

// The user's language and server version of the last translation check, as a work step sees and changes them.
struct TTextsCheck
{
    QString UzivJazykDB;
    QString VerzeBirch;
};

// The translations saved by an earlier sign-in; false when they have to be fetched again: hlasky.dat is missing,
// or it cannot be read, in which case it is kept aside before the fetch replaces it.
bool loadSavedTexts(TDictionaryTALNLang& dictionary, const QString& textsFile)
{
    if (!QFileInfo::exists(textsFile))
        return false;
    const StorageStatus loaded = dictionary.LoadFromFile(textsFile);
    if (loaded)
        return true;
    const std::optional<QString> kept = KeepFileAside(textsFile);
    qCWarning(lcNavigation) << loaded.message() << "kept as:" << kept.value_or(u"(not kept)"_s);
    return false;
}

// "ChangeDatabase", "GetUserInfo" and perhaps "GetTranslatedText" on the worker thread; true when new texts came.
bool openDatabaseStep(const TScreenContext* context, const TSessionCall& ACall, TTextsCheck& ACheck,
                      const QString& database, const KorvexRequests::DeviceIdentity& device,
                      const QString& textsFile)
{
    TDictionaryTALNLang& dictionary = context->Dictionary();
    Progress(*context, u"xLensOpenningDatabase"_s);
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(KorvexRequests::ChangeDatabase(database, device));
    if (auto dialog = ResultAs<TTarvikResultDialog>(answer))
        throw KorvexError(dialog->Result ? dialog->Result->Msg : dialog->ErrorMessage);
    auto opened = ResultAs<TTarvikResultBoolean>(answer);
    if (!opened)
        throw KorvexError(answer && answer->IsError ? answer->ErrorMessage
                                                    : context->Text(u"xLensUnsupportedResultType"_s));
    if (opened->IsError)
        throw KorvexError(opened->ErrorMessage);
    if (!opened->Result)
        throw KorvexError(context->Text(u"xLensNepodNastavitDB"_s));

    std::unique_ptr<TTarvikResult> info = ACall.Execute(KorvexRequests::GetUserInfo());
    if (auto table = ResultAs<TTarvikResultDataSet>(info); table && !table->IsError && table->Result) {
        ResultTable rows = *table->Result;
        rows.First();
        const int nazev = rows.FindField(u"Nazev");
        const int hodnota = rows.FindField(u"Hodnota");
        if (!rows.Eof() && nazev >= 0 && hodnota >= 0 && rows.AsString(nazev) == u"UzivJazyk"_s) {
            const QString language = rows.AsString(hodnota);
            const QString version = table->Version;
            const bool czech = language == u"1"_s || language == u"6"_s;
            const bool cached = language == ACheck.UzivJazykDB && version == ACheck.VerzeBirch;
            ACheck.UzivJazykDB = language;
            ACheck.VerzeBirch = version;
            if (czech) {
                // Czech users read the built-in texts, which hlasky.dat then holds as well.
                const StorageStatus saved = dictionary.SaveToFile(textsFile);
                if (!saved)
                    qCWarning(lcNavigation) << saved.message();
                const StorageStatus loaded = dictionary.LoadFromFile(textsFile);
                if (!loaded)
                    throw KorvexError(loaded.message());
                return false;
            }
            // Others keep the texts fetched for this server version, as long as the saved copy can be read.
            if (cached && loadSavedTexts(dictionary, textsFile))
                return false;
        }
    }

    Progress(*context, u"xLensGettingTranslation"_s);
    QStringList keys = TDictionaryTALNLang::LocalKeys();
    std::unique_ptr<TTarvikResult> texts = ACall.Execute(KorvexRequests::GetTranslatedText(keys));
    if (auto table = ResultAs<TTarvikResultDataSet>(texts)) {
        if (table->IsError)
            throw KorvexError(table->ErrorMessage);
        if (table->Result)
            dictionary.LoadFromDataSet(*table->Result);
        const StorageStatus saved = dictionary.SaveToFile(textsFile);
        if (!saved)
            throw KorvexError(saved.message());
        return true;
    }
    auto done = ResultAs<TTarvikResultBoolean>(texts);
    if (!done)
        throw KorvexError(texts && texts->IsError ? texts->ErrorMessage
                                                  : context->Text(u"xLensUnsupportedResultType"_s));
    if (done->IsError)
        throw KorvexError(done->ErrorMessage);
    if (!done->Result)
        throw KorvexError(context->Text(u"xLensNepodNacistData"_s));
    return false;
}

} // namespace

void TLogin::Login(TScreenContext& AContext)
{
    TScreenContext* context = &AContext;
    TSession& session = AContext.Session();
    session.UseLoginEndpoint();
    auto call = std::make_shared<TSessionCall>(session);
    // The session takes the hash the work step got, also when a later step of the sign-in failed.
    const auto keepHash = [context, call] { context->Session().SessionHash = call->Hash; };
    TTarvikRequestThread<std::shared_ptr<TTarvikResultDataSet>>::Create(
        [context, call, domain = session.LoginDomain, name = session.LoginName, password = session.LoginPassword,
         fixed = session.LoginDatabase, device = session.Identity()] {
            return signInStep(context, *call, domain, name, password, fixed, device);
        },
        [context, keepHash](std::shared_ptr<TTarvikResultDataSet> list) {
            keepHash();
            signedIn(*context, list);
        },
        [context, keepHash](const std::exception& failure) {
            if (!WasCancelled(failure))
                keepHash();
            context->Requests().ShowError(MessageOf(failure));
        },
        &AContext.Requests(), true);
}

void TLogin::ChangeDatabase(TScreenContext& AContext, const QString& ADatabaseName)
{
    TScreenContext* context = &AContext;
    TSession& session = AContext.Session();
    const QString textsFile = QDir(AContext.DataFolderPath()).filePath(u"hlasky.dat"_s);
    auto check = std::make_shared<TTextsCheck>(TTextsCheck{session.UzivJazykDB, session.VerzeBirch});
    // What the work step learnt of the user's language stays, however the opening ends.
    const auto keepCheck = [context, check] {
        context->Session().UzivJazykDB = check->UzivJazykDB;
        context->Session().VerzeBirch = check->VerzeBirch;
    };
    const auto enableList = [context] {
        if (auto* databases = context->Navigator().Find<TDatabasesScreen>())
            databases->List()->setEnabled(true);
    };
    TTarvikRequestThread<bool>::Create(
        [context, call = TSessionCall(session), check, ADatabaseName, device = session.Identity(), textsFile] {
            return openDatabaseStep(context, call, *check, ADatabaseName, device, textsFile);
        },
        [context, keepCheck, enableList, ADatabaseName](bool) {
            keepCheck();
            context->RefreshTexty(false, context->LanguageIndex());
            TLogin::UkazAgendy(*context);
            enableList();
            context->Session().CurrentDatabaseName = ADatabaseName;
        },
        [context, keepCheck, enableList](const std::exception& failure) {
            if (!WasCancelled(failure))
                keepCheck();
            context->Requests().ShowError(MessageOf(failure));
            enableList();
            PseudoLogout(*context);
        },
        &AContext.Requests(), true);
}

void TLogin::lbDatabasesItemClick(TScreenContext& AContext, int ARow)
{
    const auto* databases = AContext.Navigator().Find<TDatabasesScreen>();
    if (!databases || ARow < 0 || ARow >= databases->Model().Count())
        return;
    ChangeDatabase(AContext, databases->Model().Tile(ARow).ItemData);
}
