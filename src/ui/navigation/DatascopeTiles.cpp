#include "navigation/DatascopeFields.h"
#include "navigation/NavigationLogging.h"
#include "navigation/TDatascope.h"
#include "navigation/TDatascopeScreen.h"
#include "navigation/TTarvikIcons.h"
#include "protocol/ResultTable.h"
#include "runner/RequestHost.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "tiles/TTileModel.h"
#include "widgets/AppImages.h"

using namespace Qt::StringLiterals;

// The datascope tiles: one per datascope of the list, or one per node of a tree level. Every tile is brand blue;
// the server's icons arrive through the icon cache, those not cached yet fetched behind the loading panel.
namespace {

constexpr quint32 TileBlue = 0xFF0083B3;
constexpr int DescribedTitleSize = 14;

TTarvikIcons iconLoader(const TScreenContext& AContext)
{
    const TSession& session = AContext.Session();
    return TTarvikIcons(TIconSession{&session.Connection(), session.SessionHash, AContext.DataFolderPath()});
}

void loadIcons(TScreenContext& AContext, TTarvikIcons& AIcons)
{
    // An icon that cannot be fetched leaves its tile's own image; the tiles are usable all the same.
    const QString failure = AIcons.LoadIconsBehindPanel(AContext.Requests());
    if (!failure.isEmpty())
        qCWarning(lcNavigation) << "datascope icons:" << failure;
}

} // namespace

void TDatascope::ShowDatascopeList(TScreenContext& AContext, const ResultTable& ADataSet, bool ASwitchScreen)
{
    TDatascopeScreen* screen = AContext.Navigator().Find<TDatascopeScreen>();
    TTileModel& model = screen->Model();
    TTarvikIcons icons = iconLoader(AContext);
    const QString database = AContext.Session().CurrentDatabaseName;
    const QImage image = VratBitmapu(u"application rev"_s).toImage();
    model.BeginUpdate();
    model.Clear();
    if (ADataSet.RecordCount() > 0) {
        const int id = ADataSet.FieldByName(DatascopeFields::ID);
        const int name = ADataSet.FieldByName(DatascopeFields::Nazev);
        const int icon = ADataSet.FieldByName(DatascopeFields::IDIkony);
        for (int row = 0; row < ADataSet.RecordCount(); ++row) {
            TListBoxItemTALNTile tile;
            tile.TileTitle = ADataSet.PlainText(row, name);
            tile.TileImage = image;
            tile.SetTileColor(TileBlue);
            tile.ItemData = ADataSet.PlainText(row, id);
            const int added = model.AddTile(tile);
            if (const int iconId = TTarvikIcons::IconIdFromText(ADataSet.PlainText(row, icon)); iconId != 0)
                icons.AddIcon(TTileImage(&model, added), iconId, database);
        }
    }
    model.EndUpdate();
    loadIcons(AContext, icons);
    if (ASwitchScreen)
        AContext.Navigator().SetActivePage(screen);
}

void TDatascope::ShowDatascopeLevel(TScreenContext& AContext, const ResultTable& ADataSet)
{
    TDatascopeScreen* screen = AContext.Navigator().Find<TDatascopeScreen>();
    TTileModel& model = screen->Model();
    TTarvikIcons icons = iconLoader(AContext);
    const QString database = AContext.Session().CurrentDatabaseName;
    const QImage image = VratBitmapu(u"application rev"_s).toImage();
    model.BeginUpdate();
    model.Clear();
    if (ADataSet.RecordCount() > 0) {
        const int name = ADataSet.FieldByName(DatascopeFields::NazevUrovne);
        const int description = ADataSet.FieldByName(DatascopeFields::ButtonDescription);
        const int buttonIcon = ADataSet.FieldByName(DatascopeFields::ButtonIDIcon);
        const int icon = ADataSet.FieldByName(DatascopeFields::IDIkony);
        for (int row = 0; row < ADataSet.RecordCount(); ++row) {
            TListBoxItemTALNTile tile;
            tile.TileTitle = ADataSet.PlainText(row, name);
            tile.TileImage = image;
            tile.SetTileColor(TileBlue);
            if (const QString text = ADataSet.PlainText(row, description); !text.isEmpty()) {
                // A described node is a text tile: its title above the description, no picture.
                tile.TileDesct = text;
                tile.DescriptionVisible = true;
                tile.TileImageVisible = false;
                tile.TitleAtTop = true;
                tile.TitleBold = true;
                tile.TitleSize = DescribedTitleSize;
            }
            tile.Tag = row + 1; // the record number the tap acts on
            const int added = model.AddTile(tile);
            // Both icons are asked for when both are set; the node's own icon is the one that stays.
            for (int field : {buttonIcon, icon}) {
                if (const int iconId = TTarvikIcons::IconIdFromText(ADataSet.PlainText(row, field)); iconId != 0)
                    icons.AddIcon(TTileImage(&model, added), iconId, database);
            }
        }
    }
    model.EndUpdate();
    loadIcons(AContext, icons);
    AContext.Requests().HideLoading();
    AContext.Navigator().SetActivePage(screen);
}
