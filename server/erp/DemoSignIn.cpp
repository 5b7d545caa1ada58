/*
 * Answers the sign-in requests of a demo client from fixed demo data. It checks a user's name and
 * password and opens a session, lists the databases a user may open, switches a session's
 * database, describes the signed-in user and translates client texts. Each handler returns a JSON
 * string built by DemoAnswers or by a result object's ToJSON, with errors worded in Czech. Login
 * is the only handler that uses the session store. The others work on a session already found, and
 * ChangeDatabase is the only one that changes it.
 */
#include "erp/DemoSignIn.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoRequestParams.h"
#include "erp/DemoTableBuilder.h"
#include "storage/BuiltInTexts.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace DemoSignIn {

namespace {

using DemoRequestParams::Text;

// The server's translations of the client's texts, by language code: "3" Slovak, any other English.
const QHash<QString, QString>& Translations(const QString& languageCode)
{
    // Copies a built-in table into a hash by key; if a key repeats, QHash::insert keeps the later
    // row's text.
    const auto load = [](const BuiltInTexts::Table& table) {
        QHash<QString, QString> texts;
        for (const BuiltInTexts::Row& row : table)
            texts.insert(row.key.toString(), row.text.toString());
        return texts;
    };
    // Function-local statics are built once, on the first call, and C++ makes that initialisation
    // thread-safe; every later call returns a reference to the same hash.
    static const QHash<QString, QString> slovak = load(BuiltInTexts::Slovak());
    static const QHash<QString, QString> english = load(BuiltInTexts::English());
    return languageCode == u"3"_s ? slovak : english;
}

} // namespace

std::string Login(const DemoErpData& data, DemoSessions& sessions, const DemoRequest& request)
{
    const QString userName = Text(request, "Username");
    if (userName.isEmpty())
        return DemoAnswers::Error(request.method, u"Není zadáno uživatelské jméno."_s);
    const DemoUser* user = data.user(userName);
    // An unknown user and a wrong password get the same message; the password must match the
    // stored one exactly.
    if (!user || user->password != Text(request, "Password"))
        return DemoAnswers::Error(request.method, u"Neplatné uživatelské jméno nebo heslo."_s);
    // The session takes the stored user name and language rather than the typed name, plus the
    // domain as sent; the answer's text is the new session's hash.
    const auto session = sessions.open(user->name, Text(request, "Domain"), user->languageCode);
    return DemoAnswers::Text(request.method, session->hash);
}

std::string GetDatabases(const DemoErpData& data, const DemoSession& session, const DemoRequest& request)
{
    const DemoUser* user = data.user(session.user);
    // A user without the right to list databases gets the same false answer as a user with no
    // databases at all.
    if (!user || !user->listsDatabases || user->databases.isEmpty())
        return DemoAnswers::Boolean(request.method, false,
                                    u"Uživatel %1 nemá přidělenou žádnou databázi. Obraťte se na správce systému."_s.arg(session.user));
    DemoTableBuilder b;
    const int sysName = b.column(u"SysName"_s, TFieldType::ftString, u"Systémový název"_s, u"D.SysName"_s, 20);
    const int pubName = b.column(u"PubName"_s, TFieldType::ftString, u"Název"_s, u"D.PubName"_s, 30);
    const int icon = b.column(u"IkonId"_s, TFieldType::ftInteger, u"Ikona"_s, u"D.IkonId"_s, 5);
    const int locked = b.column(u"Zamceno"_s, TFieldType::ftBoolean, u"Zamčeno"_s, u"D.Zamceno"_s, 3);
    // Rows are reserved for every assigned name, but names the data does not know are skipped, so
    // the table can end up with fewer rows.
    auto table = b.make(user->databases.size());
    for (const QString& name : user->databases) {
        const DemoDatabase* database = data.database(name);
        if (!database)
            continue;
        table->appendRow();
        // appendRow adds the row at the end, so its index is RecordCount() - 1.
        const int row = table->RecordCount() - 1;
        table->setValue(row, sysName, database->sysName);
        table->setValue(row, pubName, database->pubName);
        table->setValue(row, icon, qint64(database->iconId));
        table->setValue(row, locked, database->locked);
    }
    return DemoAnswers::DataSet(request.method, *table);
}

std::string ChangeDatabase(const DemoErpData& data, DemoSession& session, const DemoRequest& request)
{
    const QString name = Text(request, "DatabaseName");
    const DemoDatabase* database = data.database(name);
    if (!database)
        return DemoAnswers::Error(request.method, u"Databáze „%1“ neexistuje."_s.arg(name));
    const DemoUser* user = data.user(session.user);
    // Access is checked against the database's sysName, so the user's list must hold system names.
    if (!user || !user->databases.contains(database->sysName))
        return DemoAnswers::Error(request.method, u"Uživatel %1 nemá přístup k databázi „%2“."_s.arg(session.user, name));
    // A locked database is answered with an OK dialog rather than an error, and the session keeps
    // its current database.
    if (database->locked) {
        TTarvikResultDialog dialog;
        dialog.Result->Caption = u"Databáze je zamčena"_s;
        dialog.Result->Msg = u"Databáze %1 je zamčena pro roční uzávěrku. Zkuste to prosím později."_s.arg(database->pubName);
        dialog.Result->IconIndex = 1;
        auto ok = std::make_shared<TTarvikButton>();
        ok->Caption = u"OK"_s;
        ok->CaptionTxt = u"xLensOK"_s;
        ok->Default = true;
        ok->ModalResult = 1;
        dialog.Result->Buttons.push_back(ok);
        return DemoAnswers::Write(dialog, request.method);
    }
    // Switching drops the last opened browse and any pending question, so neither carries over to
    // the new database.
    session.databaseName = database->sysName;
    session.lastBrowse.reset();
    session.pending.reset();
    return DemoAnswers::Boolean(request.method, true);
}

std::string GetUserInfo(const DemoErpData& data, const DemoSession& session, const DemoRequest& request)
{
    const DemoUser* user = data.user(session.user);
    // Neither lookup has to succeed: a missing user shows the session's user name as the full
    // name, and a missing database shows an empty text.
    const DemoDatabase* database = data.database(session.databaseName);
    DemoTableBuilder b;
    const int name = b.column(u"Nazev"_s, TFieldType::ftString, u"Název"_s, u"U.Nazev"_s, 20);
    const int value = b.column(u"Hodnota"_s, TFieldType::ftString, u"Hodnota"_s, u"U.Hodnota"_s, 40);
    const std::pair<QString, QString> rows[] = {
        {u"UzivJazyk"_s, session.languageCode},
        {u"UzivJmeno"_s, session.user},
        {u"CeleJmeno"_s, user ? user->fullName : session.user},
        {u"Databaze"_s, database ? database->pubName : QString()},
        {u"Server"_s, u"korvex-demo-server"_s},
        {u"VerzeServeru"_s, data.options().userInfoVersion},
    };
    auto table = b.make(int(std::size(rows)));
    for (const auto& [key, text] : rows) {
        table->appendRow();
        table->setValue(table->RecordCount() - 1, name, key);
        table->setValue(table->RecordCount() - 1, value, text);
    }
    TTarvikResultDataSet result(table);
    // "Version" of this answer is the server product's version, which tells the client when to fetch texts anew.
    result.Version = data.options().userInfoVersion;
    result.Method = request.method;
    return result.ToJSON();
}

std::string GetTranslatedText(const DemoSession& session, const DemoRequest& request)
{
    // Language codes 1 and 6 get a plain true instead of a table of translations.
    if (session.languageCode == u"1"_s || session.languageCode == u"6"_s)
        return DemoAnswers::Boolean(request.method, true);
    // find runs only on an object; otherwise keys is end(), and the next check rejects anything
    // that is not an object holding a MessageText array.
    const auto keys = request.parameters.is_object() ? request.parameters.find("MessageText") : request.parameters.end();
    if (!request.parameters.is_object() || keys == request.parameters.end() || !keys->is_array())
        return DemoAnswers::Error(request.method, u"Chybí seznam textů k překladu (MessageText)."_s);
    const QHash<QString, QString>& texts = Translations(session.languageCode);
    DemoTableBuilder b;
    const int textField = b.column(u"Text"_s, TFieldType::ftString, u"Text"_s, u"T.Text"_s, 40);
    const int translationField = b.column(u"Translation"_s, TFieldType::ftString, u"Překlad"_s, u"T.Preklad"_s, 60);
    auto table = b.make(int(keys->size()));
    // Keys that are not strings or have no translation are skipped, and a key sent twice gives two
    // rows.
    for (const auto& key : *keys) {
        if (!key.is_string())
            continue;
        const QString k = QString::fromStdString(key.get<std::string>());
        const auto found = texts.constFind(k);
        if (found == texts.constEnd())
            continue;
        table->appendRow();
        table->setValue(table->RecordCount() - 1, textField, k);
        table->setValue(table->RecordCount() - 1, translationField, found.value());
    }
    return DemoAnswers::DataSet(request.method, *table);
}

} // namespace DemoSignIn
