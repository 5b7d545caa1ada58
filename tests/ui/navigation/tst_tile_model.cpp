/*
 * Tests TTileModel: whether it passes QAbstractItemModelTester, its nested update bracket,
 * TTileImage handles that follow their tile, the single check mark, and the grid a TTileListView
 * lays out for it. The tile helper builds a titled tile in one fixed colour.
 */
#include "tiles/TTileList.h"
#include "tiles/TTileModel.h"
#include "widgets/TileListView.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TileModelTest final : public QObject
{
    Q_OBJECT

private slots:
    void survivesTheModelTester();
    void rebuildResetsOnce();
    void tileImageFollowsItsTile();
    void checkMarkOnOneTileOnly();
    void tilesFillTheColumnsOfTheList_data();
    void tilesFillTheColumnsOfTheList();

private:
    static TListBoxItemTALNTile tile(const QString& title)
    {
        TListBoxItemTALNTile t;
        t.TileTitle = title;
        t.SetTileColor(0xFF0083B3);
        return t;
    }
};

void TileModelTest::survivesTheModelTester()
{
    TTileModel model;
    // The tester checks every signal and row change the calls below make. Traced: A B C D;
    // MoveTile(0, 3) gives B C D A, MoveTile(3, 1) gives B A C D, and RemoveTile(2) leaves B A D.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString& title : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        model.AddTile(tile(title));
    model.MoveTile(0, 3);
    model.MoveTile(3, 1);
    model.RemoveTile(2);
    model.CheckOnly(1);
    // DecorationRole takes only a QImage and RotationRole a number; DisplayRole cannot be set.
    QVERIFY(model.setData(model.index(0), QImage(8, 8, QImage::Format_ARGB32), Qt::DecorationRole));
    QVERIFY(!model.setData(model.index(0), u"not a picture"_s, Qt::DecorationRole));
    QVERIFY(model.setData(model.index(0), 90.0, TTileModel::RotationRole));
    QVERIFY(!model.setData(model.index(0), u"x"_s, Qt::DisplayRole));
    model.SetTile(2, tile(u"E"_s));
    model.BeginUpdate();
    model.Clear();
    model.AddTile(tile(u"F"_s));
    model.EndUpdate();
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
}

void TileModelTest::rebuildResetsOnce()
{
    TTileModel model;
    model.AddTile(tile(u"old"_s));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    // Brackets nest. Only the outermost EndUpdate resets the model, and it does so once; the 50
    // adds inside the bracket send no rowsInserted.
    model.BeginUpdate();
    model.BeginUpdate();
    model.Clear();
    for (int i = 0; i < 50; ++i)
        model.AddTile(tile(QString::number(i)));
    model.EndUpdate();
    QCOMPARE(resets.size(), 0); // still inside the outer bracket
    model.EndUpdate();
    model.EndUpdate(); // one too many: ignored
    QCOMPARE(resets.size(), 1);
    QCOMPARE(inserts.size(), 0);
    QCOMPARE(model.rowCount(), 50);
    QCOMPARE(model.index(49).data().toString(), u"49"_s);
}

void TileModelTest::tileImageFollowsItsTile()
{
    auto model = std::make_unique<TTileModel>();
    model->BeginUpdate();
    for (const QString& title : {u"A"_s, u"B"_s, u"C"_s})
        model->AddTile(tile(title));
    // Taken inside the rebuild bracket, as the lists register their icons while they fill.
    const TTileImage b(model.get(), 1);
    model->EndUpdate();
    QCOMPARE(b.Row(), 1);

    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    model->MoveTile(1, 2);
    // After the move B sits at row 2, and the handle writes there, not to row 1.
    b.SetImage(red);
    QCOMPARE(model->Tile(2).TileTitle, u"B"_s);
    QCOMPARE(model->Tile(2).TileImage, red);
    QVERIFY(model->Tile(1).TileImage.isNull());

    model->RemoveTile(2);
    // Removing the tile makes the handle invalid; its setters then do nothing.
    QVERIFY(!b.IsValid());
    b.SetImage(QImage()); // a no-op once the tile is gone
    b.SetRotation(45);
    const TTileImage a(model.get(), 0);
    model.reset();
    // Destroying the model also makes its handles invalid, and they can still be called.
    QVERIFY(!a.IsValid());
    a.SetImage(red);
}

void TileModelTest::checkMarkOnOneTileOnly()
{
    TTileModel model;
    for (const QString& title : {u"A"_s, u"B"_s, u"C"_s})
        model.AddTile(tile(title));
    QCOMPARE(model.CheckedRow(), -1);
    model.CheckOnly(1);
    model.CheckOnly(2);
    QCOMPARE(model.CheckedRow(), 2);
    QVERIFY(!model.Tile(1).IsCheckMark());
    // The checked tile draws at half opacity. Checking another tile unchecks the first, and -1
    // clears the mark.
    QCOMPARE(model.Tile(2).TileOpacity(), 0.5);
    model.CheckOnly(-1);
    QCOMPARE(model.CheckedRow(), -1);
    QCOMPARE(model.Tile(2).TileOpacity(), 1.0);
}

void TileModelTest::tilesFillTheColumnsOfTheList_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("height");
    QTest::newRow("1, scrolling") << 1 << 600;
    QTest::newRow("2") << 2 << 600;
    QTest::newRow("2, scrolling") << 2 << 300;
    QTest::newRow("3") << 3 << 600;
    QTest::newRow("4") << 4 << 600;
}

void TileModelTest::tilesFillTheColumnsOfTheList()
{
    QFETCH(int, columns);
    QFETCH(int, height);
    TTileListView view(u"lbAgendas"_s);
    view.resize(480, height);
    auto* tiles = new TTileList(&view);
    // Of finds the list created on the view, and the view shows that list's model.
    QCOMPARE(TTileList::Of(&view), tiles);
    QCOMPARE(view.model(), tiles->Model());
    for (int i = 0; i < 7; ++i)
        tiles->Model()->AddTile(tile(QString::number(i)));
    view.setColumns(columns);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // As many tiles side by side as there are columns, each as wide as the list allows, one row of tiles per
    // row of the grid.
    const int cellWidth = view.visualRect(tiles->Model()->index(0)).width();
    // A cell is as wide as fits into the viewport columns times, but not columns + 1 times.
    QVERIFY(cellWidth * columns <= view.viewport()->width());
    QVERIFY(cellWidth * (columns + 1) > view.viewport()->width());
    for (int i = 0; i < 7; ++i) {
        const QRect cell = view.visualRect(tiles->Model()->index(i));
        QCOMPARE(cell.size(), QSize(cellWidth, view.RowHeight()));
        // Tile i sits in column i % columns and grid row i / columns: with 3 columns, tile 5 is at
        // column 2, row 1.
        QCOMPARE(cell.topLeft(), QPoint((i % columns) * cellWidth, (i / columns) * view.RowHeight()));
    }
}

QTEST_MAIN(TileModelTest)
#include "tst_tile_model.moc"
