#include "signin/TLogin.h"
#include "signin/TLoginSession.h"

#include "navigation/AgendaTypes.h"
#include "navigation/TTileList.h"
#include "navigation/TTileModel.h"
#include "shell/runner/TarvikRequestThread.h"
#include "shell/TFormMain.h"
#include "shell/TileListView.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace TLoginSession;

namespace {

constexpr quint32 TileBlue = 0xFF0083B3;

TTileList& tilesOf(TTileListView* view)
{
    if (TTileList* tiles = TTileList::Of(view))
        return *tiles;
    return *new TTileList(view);
}

// "GetMainTree" on the worker thread: its table, or null when the server answered true without one.
std::shared_ptr<ResultTable> mainTreeStep(TFormMain* form)
{
    std::unique_ptr<TTarvikResult> answer = Execute(form, KorvexRequests::GetMainTree());
    switch (answer->DataType) {
    case TTarvikDataType::tdtResult:
        throw KorvexError(answer->ErrorMessage);
    case TTarvikDataType::tdtDataSet: {
        auto table = As<TTarvikResultDataSet>(answer);
        if (!table || table->IsError)
            throw KorvexError(table ? table->ErrorMessage : Text(form, u"xLensUnsupportedResultType"_s));
        return table->Result;
    }
    case TTarvikDataType::tdtBoolean: {
        auto value = As<TTarvikResultBoolean>(answer);
        if (!value || value->IsError)
            throw KorvexError(value ? value->ErrorMessage : Text(form, u"xLensUnsupportedResultType"_s));
        if (!value->Result)
            throw KorvexError(Text(form, u"xLensNepodNacistData"_s));
        return nullptr;
    }
    default:
        throw KorvexError(Text(form, u"xLensUnsupportedResultType"_s));
    }
}

// The value of a key of an agenda's parameters; a missing key fails with the lookup's own message.
QString parameter(const QString& parametersText, const QString& key)
{
    const QJsonObject object = QJsonDocument::fromJson(parametersText.toUtf8()).object();
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        throw std::runtime_error(u"Value '%1' not found"_s.arg(key).toStdString());
    return found->isString() ? found->toString() : found->toVariant().toString();
}

QString imageFor(const QString& method, const QString& parametersText)
{
    if (method == u"GetDatascopes"_s)
        return u"reporting"_s;
    if (method == u"GetBrowseSpecial"_s)
        return u"application rev"_s;
    return AgendaImageName(BrowseNameToAgendasType(parameter(parametersText, u"BrowseName"_s)));
}

void showAgendas(TFormMain& form, const std::shared_ptr<ResultTable>& tree)
{
    TTileModel& model = *tilesOf(form.lbAgendas()).Model();
    QString failure;
    model.BeginUpdate();
    model.Clear();
    if (tree) {
        ResultTable rows = *tree;
        const int method = rows.FindField(u"method");
        const int text = rows.FindField(u"Text");
        const int parameters = rows.FindField(u"parameters");
        try {
            for (rows.First(); !rows.Eof() && method >= 0; rows.Next()) {
                const QString name = rows.AsString(method);
                if (name != u"GetBrowse"_s && name != u"GetDatascopes"_s && name != u"GetBrowseSpecial"_s)
                    continue;
                TListBoxItemTALNTile tile;
                tile.TileTitle = text >= 0 ? rows.AsString(text) : QString();
                const QString arguments = parameters >= 0 ? rows.AsString(parameters) : QString();
                tile.TileImage = TFormMain::VratBitmapu(imageFor(name, arguments)).toImage();
                tile.SetTileColor(TileBlue);
                tile.ItemData = name;
                tile.TagString = arguments;
                model.AddTile(tile);
            }
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    model.EndUpdate();
    form.SetActivePage(form.Pages().TabItemAgendas);
    if (!failure.isEmpty()) {
        form.ShowError(failure);
        return;
    }
    if (form.LoginLanding == 0 && model.Count() == 1)
        TLogin::lbAgendasItemClick(form, 0);
    else if (form.LoginLanding == 1)
        form.HandOvers().GetDatascopes();
}

} // namespace

void TLogin::UkazAgendy(TFormMain& AForm)
{
    TFormMain* form = &AForm;
    TTarvikRequestThread<std::shared_ptr<ResultTable>>::Create(
        [form] { return mainTreeStep(form); },
        [form](std::shared_ptr<ResultTable> tree) { showAgendas(*form, tree); },
        [form](const std::exception& failure) {
            form->ShowError(MessageOf(failure));
            form->SetActivePage(form->Pages().TabItemProfiles);
        },
        form);
}

void TLogin::lbAgendasItemClick(TFormMain& AForm, int ARow)
{
    const TTileModel* model = tilesOf(AForm.lbAgendas()).Model();
    if (ARow < 0 || ARow >= model->Count())
        return;
    const TListBoxItemTALNTile& tile = model->Tile(ARow);
    AForm.strProOrder.clear();
    AForm.LoginDatascope.clear();
    AForm.LoginBrowse.clear();
    AForm.CurrentAgendaType = tlaUnknown;
    try {
        if (tile.ItemData == u"GetDatascopes"_s) {
            AForm.HandOvers().GetDatascopes();
        } else if (tile.ItemData == u"GetBrowseSpecial"_s) {
            const QString filter = parameter(tile.TagString, u"IDFilter"_s);
            AForm.HandOvers().GetBrowse(QString(), tile.TileTitle, filter);
        } else if (tile.ItemData == u"GetBrowse"_s) {
            const QString browseName = parameter(tile.TagString, u"BrowseName"_s);
            AForm.CurrentAgendaType = BrowseNameToAgendasType(browseName);
            AForm.HandOvers().GetBrowse(browseName, tile.TileTitle, QString());
        }
    } catch (const std::exception& e) {
        AForm.ShowError(QString::fromUtf8(e.what()));
    }
}
