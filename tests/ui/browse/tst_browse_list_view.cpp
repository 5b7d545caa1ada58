/*
 * Tests TTALNListViewBrowse on its own, with small tables from table(), plus
 * BrowseColumns::FitCaption and a DemoDirect browse. Each test builds its own list, calls
 * SetDataSet(table, caption, preselection text), then checks Fields(), the widgets in Parts(),
 * MemTable() and the emitted signals. Record numbers in the list's API start at 1, as in
 * DetailText(1), CheckedRecNos {1, 3} and LVItemClick giving 2 for view row 1, while view rows,
 * captions and Fields() indexes start at 0. Fields() holds only the columns of the detail line:
 * the first visible column is the main text, and hidden and blob fields are left out.
 */
#include "browse/BrowseColumns.h"
#include "browse/TBrowseListParts.h"
#include "browse/TTALNListViewBrowse.h"
#include "erp/DemoDirect.h"
#include "protocol/ResultTypes.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTest>

using namespace Qt::StringLiterals;

// The browse list on its own: columns and their widths, captions, local sort, search, multi-select, thumbnails, the
// tap guard and what screen readers hear.
class TestBrowseListView final : public QObject
{
    Q_OBJECT

private slots:
    void columnWidths_data();
    void columnWidths();
    void numberColumnsAreAsWideAsTheirLongestText_data();
    void numberColumnsAreAsWideAsTheirLongestText();
    void captionsFitTheirColumn_data();
    void captionsFitTheirColumn();
    void oneVisibleColumnHasNoDetailLine();
    void sortCyclesBackToTheReceivedOrder();
    void czechCollation();
    void numbersAndDatesSortByValue();
    void searchKeepsMainTextMatches_data();
    void searchKeepsMainTextMatches();
    void tapGuardAndMultiSelect();
    void blobsBecomeThumbnails();
    void zoomKeepsWithinItsBounds();
    void demoBrowseShowsEveryRecord();
};

namespace {

ResultField column(const QString& name, TFieldType type, const QString& caption = {}, bool visible = true)
{
    ResultField field;
    field.name = name;
    field.dataType = type;
    // An empty caption falls back to the name, so every column has a label.
    field.displayLabel = caption.isEmpty() ? name : caption;
    field.visible = visible;
    return field;
}

// A table of texts: the first row of `rows` gives the values of the first record, and so on.
std::shared_ptr<ResultTable> table(std::vector<ResultField> fields, const std::vector<std::vector<FieldValue>>& rows)
{
    // The ResultTable itself counts rows from 0, hence RecordCount() - 1. A row shorter than the
    // field list leaves the remaining fields unset.
    auto t = std::make_shared<ResultTable>(std::move(fields));
    for (const auto& values : rows) {
        t->appendRow();
        for (std::size_t i = 0; i < values.size(); ++i)
            t->setValue(t->RecordCount() - 1, int(i), values[i]);
    }
    return t;
}

QStringList mainTexts(const TTALNListViewBrowse& list)
{
    QStringList texts;
    // View rows are mapped to record numbers through VisibleRecNo, so the result follows the
    // current sort and filter.
    for (int row = 0; row < list.VisibleRowCount(); ++row)
        texts << list.MainText(list.VisibleRecNo(row));
    return texts;
}

QByteArray picture(const char* format)
{
    // A 120 × 90 single-colour image, encoded in the given format; blobsBecomeThumbnails expects a
    // 40 × 30 thumbnail from it.
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

void TestBrowseListView::columnWidths_data()
{
    QTest::addColumn<bool>("includeHeader");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("chars");
    // Here chars is the expected width in characters, where -1 means the column's maximum; reduced
    // says whether the value had to be cut.
    QTest::addColumn<bool>("reduced");
    // The caption "Datum splatnosti" has 16 characters.
    QTest::newRow("caption wider than the values") << true << u"1.2.2024"_s << 16 << false;
    // Without the header counted, the width comes from the value "1.2.2024", which has 8
    // characters.
    QTest::newRow("caption not counted") << false << u"1.2.2024"_s << 8 << false;
    // 40 characters exceed MaxChars, so Chars is capped at the maximum and Reduced is set.
    QTest::newRow("a value longer than the column may be") << true << QString(40, u'x') << -1 << true;
}

void TestBrowseListView::columnWidths()
{
    QFETCH(bool, includeHeader);
    QFETCH(QString, value);
    QFETCH(int, chars);
    QFETCH(bool, reduced);
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    list.SetBrIncludeColsHeaderWidth(includeHeader);
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString), column(u"Splatnost"_s, TFieldType::ftWideString,
                                                                             u"Datum splatnosti"_s)},
                          {{u"Novák"_s, value}}),
                    u"Faktury"_s, QString());
    // Every width comes from one character: the column may show floor(200 / X) + 1 characters.
    const int maxChars = int(std::floor(200 / list.CharWidth())) + 1;
    // Worked example: with a CharWidth of 7, floor(200 / 7) + 1 = 28 + 1 = 29 characters.
    QCOMPARE(list.MaxChars(), maxChars);
    // Only the due-date column counts here: the first column is the main text.
    QCOMPARE(list.Fields().size(), std::size_t(1));
    const TLVFieldsH& h = list.Fields().front();
    QCOMPARE(h.Chars, chars < 0 ? maxChars : chars);
    QCOMPARE(h.Reduced, reduced);
    // Width is Chars times CharWidth, and WidthSp adds one character on each side. For 8
    // characters at 7 px this gives 56 and 70. With a single column, ContentWidth is ceil(70) =
    // 70.
    QCOMPARE(h.Width, h.Chars * list.CharWidth());
    QCOMPARE(h.WidthSp, h.Width + 2 * list.CharWidth());
    QCOMPARE(list.ContentWidth(), int(std::ceil(h.WidthSp)));
    // The detail line: a space, the value cut to the column and padded to it, a space.
    QCOMPARE(list.DetailText(1), u" "_s + value.left(h.Chars).leftJustified(h.Chars) + u" "_s);
}

void TestBrowseListView::numberColumnsAreAsWideAsTheirLongestText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("grouped, a large value") << u"#,##0.00"_s << QList<double>{12.5, 1234567.891, -5.5};
    QTest::newRow("grouped, a long negative") << u"#,##0.00"_s << QList<double>{12.5, -987654.321, 3};
    // 9.96 in the format 0.0 becomes "10.0", four characters, so the width has to come from the
    // formatted text, not from the value.
    QTest::newRow("rounding adds a digit") << u"0.0"_s << QList<double>{9.96, 9.94};
    QTest::newRow("optional decimals") << u"0.##"_s << QList<double>{100, 1.25};
    QTest::newRow("general form") << QString() << QList<double>{0.1, 0.3333333333333333, 1e21};
    // The three sections give the text for positive numbers, negative numbers and zero, so zero is
    // written as the quoted word.
    QTest::newRow("sections") << u"0.00;(0.00);'nula'"_s << QList<double>{0, 5, -5};
}

void TestBrowseListView::numberColumnsAreAsWideAsTheirLongestText()
{
    QFETCH(QString, format);
    QFETCH(QList<double>, values);
    ResultField amount = column(u"Castka"_s, TFieldType::ftCurrency, u"K"_s);
    amount.displayFormat = format;
    std::vector<std::vector<FieldValue>> rows;
    for (const double value : values)
        rows.push_back({u"r"_s, value});
    // A null amount gives an empty text, so the null record cannot widen the column.
    rows.push_back({u"null"_s, FieldValue{}});
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    // A high cap, so MaxChars is never cut down to the column limit.
    list.SetBrMaxColumnWidth(10000);
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString), amount}, rows), u"Castky"_s, QString());
    // The measure starts at 1 and runs over record numbers 1 to RecordCount, so an all-empty
    // column still counts as one character.
    int longest = 1;
    for (int recNo = 1; recNo <= list.MemTable().RecordCount(); ++recNo)
        longest = std::max(longest, int(list.MemTable().DisplayText(recNo, 1).size()));
    QCOMPARE(list.Fields().front().MaxChars, longest);
}

void TestBrowseListView::captionsFitTheirColumn_data()
{
    QTest::addColumn<int>("widthInX");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits whole") << 10 << u"Celkem"_s << u"Celkem"_s;
    // A width of four X's holds three letters and the ellipsis.
    QTest::newRow("cut with an ellipsis") << 4 << u"Splatnost"_s << u"Spl\u2026"_s;
    // With room for one character only, the first letter is shown with no ellipsis.
    QTest::newRow("not even one character and the ellipsis") << 1 << u"Splatnost"_s << u"S"_s;
}

void TestBrowseListView::captionsFitTheirColumn()
{
    QFETCH(int, widthInX);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // With a typewriter font each character is as wide as an X, so the widths in the data rows
    // count characters.
    QFont mono(u"monospace"_s);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(11);
    const QFontMetricsF metrics(mono);
    QCOMPARE(BrowseColumns::FitCaption(text, widthInX * metrics.horizontalAdvance(u'X'), metrics), shown);
}

void TestBrowseListView::oneVisibleColumnHasNoDetailLine()
{
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    list.resize(400, 600);
    // The hidden ID is left out, the first visible text becomes the main text and the blob becomes
    // the image. No detail column remains, so there is no width, no captions and no sideways
    // scrollbar.
    list.SetDataSet(table({column(u"ID"_s, TFieldType::ftInteger, {}, false), column(u"Nazev"_s, TFieldType::ftWideString),
                           column(u"Logo"_s, TFieldType::ftBlob)},
                          {{qint64(7), u"Jen název"_s, QByteArray()}}),
                    u"Organizace"_s, QString());
    // FirstColumn and ImageColumn are field indexes counted from 0.
    QCOMPARE(list.FirstColumn(), 1);
    QCOMPARE(list.ImageColumn(), 2);
    QVERIFY(list.Fields().empty());
    QCOMPARE(list.ContentWidth(), 0);
    QCOMPARE(list.DetailText(1), QString());
    QCOMPARE(list.Parts().Captions.size(), std::size_t(0));
    QVERIFY(!list.Parts().Rows->horizontalScrollBar()->isVisible());
}

void TestBrowseListView::sortCyclesBackToTheReceivedOrder()
{
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString), column(u"Mesto"_s, TFieldType::ftWideString)},
                          {{u"B"_s, u"Zlín"_s}, {u"A"_s, u"Brno"_s}, {u"C"_s, u"Aš"_s}}),
                    u"Organizace"_s, QString());
    const QStringList received{u"B"_s, u"A"_s, u"C"_s};
    QCOMPARE(mainTexts(list), received);

    // Three taps on a caption: ascending, descending, received again; the mark goes with the sort.
    QLabel* caption = list.Parts().Captions.at(0);
    // Caption 0 is the city column, the first detail column. Ascending by city gives Aš, Brno,
    // Zlín, so the main texts become C, A, B.
    QTest::mouseClick(caption, Qt::LeftButton);
    QCOMPARE(mainTexts(list), (QStringList{u"C"_s, u"A"_s, u"B"_s}));
    QVERIFY(list.Parts().Captions.at(0)->text().startsWith(u'\u25B2'));
    // SortList is indexed by field, so entry 1 is the city column; 1 marks ascending.
    QCOMPARE(list.SortList().at(1).SortType, 1);
    QTest::mouseClick(list.Parts().Captions.at(0), Qt::LeftButton);
    // Descending gives the received order only by chance, which is why the third tap is checked
    // through the mark and IsReceivedOrder.
    QCOMPARE(mainTexts(list), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    QVERIFY(list.Parts().Captions.at(0)->text().startsWith(u'\u25BC'));
    QTest::mouseClick(list.Parts().Captions.at(0), Qt::LeftButton);
    QCOMPARE(mainTexts(list), received);
    QVERIFY(!list.Parts().Captions.at(0)->text().startsWith(u'\u25BC'));
    QVERIFY(list.MemTable().IsReceivedOrder());

    // The title line sorts by the first column and clears the caption's sort; record numbers follow the order.
    QTest::mouseClick(list.Parts().Captions.at(0), Qt::LeftButton);
    QTest::mouseClick(list.Parts().TitleLine, Qt::LeftButton);
    QCOMPARE(mainTexts(list), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    QCOMPARE(list.FirstColumnSort(), 1);
    QCOMPARE(list.Fields().at(0).Sort, 0);
    // Record 1 is now A, whose city is Brno, so record numbers follow the sorted order.
    QCOMPARE(list.MemTable().PlainText(1, 1), u"Brno"_s);
}

void TestBrowseListView::czechCollation()
{
    const QLocale before;
    // The sort uses the default locale at the time it runs; the locale is restored only after
    // CycleFirstColumnSort.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    const QStringList names{u"Řepa"_s, u"Chalupa"_s, u"Cibule"_s, u"Hora"_s, u"Čermák"_s, u"Rys"_s, u"Dub"_s};
    std::vector<std::vector<FieldValue>> rows;
    for (const QString& name : names)
        rows.push_back({name});
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString)}, rows), u"Lidé"_s, QString());
    list.CycleFirstColumnSort();
    QLocale::setDefault(before);
    // Č after C, Ch after H, Ř after R.
    QCOMPARE(mainTexts(list), (QStringList{u"Cibule"_s, u"Čermák"_s, u"Dub"_s, u"Hora"_s, u"Chalupa"_s, u"Rys"_s,
                                           u"Řepa"_s}));
}

void TestBrowseListView::numbersAndDatesSortByValue()
{
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    list.SetDataSet(table({column(u"Cislo"_s, TFieldType::ftWideString), column(u"Castka"_s, TFieldType::ftFloat),
                           column(u"Datum"_s, TFieldType::ftDate)},
                          {{u"a"_s, 10.5, TDateTime{45300}}, {u"b"_s, 9.0, TDateTime{45000}},
                           {u"c"_s, 100.0, FieldValue{}}}),
                    u"Faktury"_s, QString());
    // The index counts detail columns, not fields, so 0 is the amount column and 1 is the date.
    list.CycleColumnSort(0);
    QCOMPARE(mainTexts(list), (QStringList{u"b"_s, u"a"_s, u"c"_s})); // 9 < 10.5 < 100, not "10,5" < "100" < "9"
    list.CycleColumnSort(1);
    // Ascending by date puts the null first, then 45000, then 45300.
    QCOMPARE(mainTexts(list), (QStringList{u"c"_s, u"b"_s, u"a"_s})); // no date first
}

void TestBrowseListView::searchKeepsMainTextMatches_data()
{
    QTest::addColumn<bool>("formRule");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("NOV finds Novák, not the detail line") << true << u"NOV"_s << QStringList{u"Novák"_s};
    // The form's rule does not trim, so the leading blank keeps every record out.
    QTest::newRow("the form's rule keeps blanks") << true << u" nov"_s << QStringList{};
    QTest::newRow("the list's own rule trims them") << false << u" nov "_s << QStringList{u"Novák"_s};
    QTest::newRow("empty keeps all") << true << QString() << QStringList{u"Novák"_s, u"Dvořák"_s};
}

void TestBrowseListView::searchKeepsMainTextMatches()
{
    QFETCH(bool, formRule);
    QFETCH(QString, search);
    QFETCH(QStringList, kept);
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    // The second record's detail text contains "nov" too; the search looks only at main texts, so
    // it must not match.
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString), column(u"Pozn"_s, TFieldType::ftWideString)},
                          {{u"Novák"_s, u"x"_s}, {u"Dvořák"_s, u"novinka"_s}}),
                    u"Lidé"_s, QString());
    if (formRule)
        list.SetOnFilter([](const QString& main, const QString& text) { return text.isEmpty() || main.contains(text); });
    QSignalSpy changed(&list, &TTALNListViewBrowse::SearchChange);
    // keyClicks types one character at a time, and SearchChange fires once per character.
    QTest::keyClicks(list.Parts().SearchBox, search);
    QCOMPARE(mainTexts(list), kept);
    QCOMPARE(list.SearchText(), search);
    QCOMPARE(changed.size(), int(search.size()));
    // A new render clears the search.
    list.CycleFirstColumnSort();
    QVERIFY(list.SearchText().isEmpty());
    // Both records are back once the search is cleared.
    QCOMPARE(list.VisibleRowCount(), 2);
}

void TestBrowseListView::tapGuardAndMultiSelect()
{
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    list.resize(400, 600);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString)}, {{u"A"_s}, {u"B"_s}, {u"C"_s}}),
                    u"Lidé"_s, QString());
    QSignalSpy taps(&list, &TTALNListViewBrowse::LVItemClick);
    QSignalSpy changes(&list, &TTALNListViewBrowse::Change);
    QListView* rows = list.Parts().Rows;
    const auto rowCentre = [rows](int row) { return rows->visualRect(rows->model()->index(row, 0)).center(); };

    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rowCentre(1));
    // Right after a fill, taps are held back for a moment; the 350 ms wait below lets them
    // through.
    QCOMPARE(taps.size(), 0); // just filled: a tap may be the end of a scroll
    QTest::qWait(350);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QCOMPARE(taps.size(), 1);
    // LVItemClick carries the record number, so view row 1 gives record 2.
    QCOMPARE(taps.at(0).at(0).toInt(), 2);
    // Enter opens the current row as a tap does.
    rows->setCurrentIndex(rows->model()->index(2, 0));
    QTest::keyClick(rows, Qt::Key_Return);
    QCOMPARE(taps.size(), 2);
    QCOMPARE(taps.at(1).at(0).toInt(), 3);

    // Multi-select: taps check rows instead, in list order, and the search box goes away.
    QSignalSpy modes(&list, &TTALNListViewBrowse::EditModeChange);
    list.SetEditMode(true);
    QCOMPARE(modes.size(), 1);
    QVERIFY(list.Parts().SearchBox->isHidden());
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rowCentre(2));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QCOMPARE(taps.size(), 2);
    // The rows were checked in the order 2 then 0, yet the record numbers come back in list order,
    // {1, 3}; each check also emits Change.
    QCOMPARE(list.CheckedRecNos(), (std::vector<int>{1, 3}));
    QCOMPARE(changes.size(), 2);
    list.SetEditMode(false);
    // Leaving multi-select clears the checks and brings the search box back.
    QVERIFY(list.CheckedRecNos().empty());
    QVERIFY(!list.Parts().SearchBox->isHidden());

    // Scrolling sideways also holds taps back for a moment.
    list.SetBrMaxColumnWidth(2000);
    // With a 2000 px cap, 400 w's make the row wider than the 400 px list, so it can scroll
    // sideways.
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString), column(u"Pozn"_s, TFieldType::ftWideString)},
                          {{u"A"_s, QString(400, u'w')}}),
                    u"Lidé"_s, QString());
    // Waits past the guard that follows the fill, so any hold on the tap below comes from the
    // scroll alone.
    QTest::qWait(350);
    QVERIFY(rows->horizontalScrollBar()->maximum() > 20);
    rows->horizontalScrollBar()->setValue(20);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QCOMPARE(taps.size(), 2);
}

void TestBrowseListView::blobsBecomeThumbnails()
{
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    QPixmap pdfIcon(16, 16);
    pdfIcon.fill(Qt::red);
    // The PDF icon is entry 4 of the image list, the index given to SetIconPDFIndex.
    list.SetImageList({QPixmap(), QPixmap(), QPixmap(), QPixmap(), pdfIcon});
    list.SetIconPDFIndex(4);
    QByteArray pdf("%PDF-1.4 some document body");
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString), column(u"Sken"_s, TFieldType::ftBlob)},
                          {{u"png"_s, picture("PNG")}, {u"jpeg"_s, picture("JPEG")}, {u"pdf"_s, pdf},
                           {u"ten bytes"_s, QByteArray("%PDF-12345")}, {u"not a picture"_s, QByteArray(64, 'z')},
                           {u"damaged png"_s, QByteArray("\x89PNG\r\n\x1a\n broken")}}),
                    u"Doklady"_s, QString());
    QAbstractItemModel* model = list.Parts().Rows->model();
    const auto thumbnail = [model](int row) {
        // Thumbnails are read from Qt::UserRole + 3 of the row model.
        return model->data(model->index(row, 0), Qt::UserRole + 3).value<QPixmap>();
    };
    QCOMPARE(thumbnail(0).size(), QSize(40, 30)); // a 120 × 90 picture reduced to fit 40 × 40
    QCOMPARE(thumbnail(1).width(), 40);
    QCOMPARE(thumbnail(2).toImage(), pdfIcon.toImage());
    // The ten-byte value, the 64 'z' bytes and the damaged PNG all give a null thumbnail rather
    // than an icon or a picture.
    QVERIFY(thumbnail(3).isNull());
    QVERIFY(thumbnail(4).isNull());
    QVERIFY(thumbnail(5).isNull());
    // What a screen reader hears of a row: its main text, and the detail line as its description.
    QCOMPARE(model->data(model->index(0, 0), Qt::AccessibleTextRole).toString(), u"png"_s);
}

void TestBrowseListView::zoomKeepsWithinItsBounds()
{
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    list.resize(400, 500);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.SetDataSet(table({column(u"Nazev"_s, TFieldType::ftWideString), column(u"A"_s, TFieldType::ftWideString),
                           column(u"B"_s, TFieldType::ftWideString)},
                          {{u"x"_s, QString(28, u'a'), QString(28, u'b')}}),
                    u"Lidé"_s, QString());
    QWidget* rows = list.Parts().Rows->viewport();
    const auto ctrlWheel = [rows](int steps) {
        // Each step is 120 units, one wheel notch, sent with Ctrl held so that it zooms instead of
        // scrolling.
        QWheelEvent wheel(QPointF(10, 10), rows->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120 * steps),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(rows, &wheel);
    };
    const double baseChar = list.CharWidth();
    // Zooming in grows the characters and the columns with them, but never past a third of the content in view.
    for (int i = 0; i < 20; ++i)
        ctrlWheel(1);
    QVERIFY(list.Zoom() > 1.0);
    QVERIFY(list.CharWidth() > baseChar);
    // The width is recomputed from the zoomed character width, so it exceeds the same character
    // count at base size.
    QVERIFY(list.Fields().front().Width > list.Fields().front().Chars * baseChar);
    // The scroll range plus the viewport width gives the content width; the 40 px allows some
    // slack over three viewports.
    const int rowsWidth = list.Parts().Rows->horizontalScrollBar()->maximum() + rows->width();
    QVERIFY2(rowsWidth <= 3 * rows->width() + 40, qPrintable(QString::number(rowsWidth)));
    // Zoomed out beyond the content, it fills the width again.
    for (int i = 0; i < 40; ++i)
        ctrlWheel(-1);
    QCOMPARE(list.Parts().Rows->horizontalScrollBar()->maximum(), 0);
    list.ResetZOOM();
    // ResetZOOM restores both the factor and the exact base character width.
    QCOMPARE(list.Zoom(), 1.0);
    QCOMPARE(list.CharWidth(), baseChar);
}

void TestBrowseListView::demoBrowseShowsEveryRecord()
{
    DemoErpOptions options;
    options.rows = 2000;
    DemoDirect demo(options);
    const auto browse = demo.Browse(u"29"_s);
    TTALNListViewBrowse list(u"ListViewBrowse"_s);
    list.resize(480, 640);
    // The third argument is the preselection, which is shown in PreselectLine.
    list.SetDataSet(browse->Result->QueryBrowse, u"Faktury vydané"_s, u"novak"_s);
    QCOMPARE(list.VisibleRowCount(), 2000);
    QVERIFY(!list.Parts().PreselectLine->isHidden());
    QCOMPARE(list.Parts().PreselectLine->text(), u"Předvýběr: novak"_s);
    // Wide tables scroll sideways: the rows are as wide as the columns need.
    QVERIFY(list.ContentWidth() > 480);
    // Every detail column has one caption label.
    QCOMPARE(list.Parts().Captions.size(), list.Fields().size());
    // The own table shares the answer's data.
    QCOMPARE(&list.MemTable().Data(), browse->Result->QueryBrowse.get());
    // A state column sends codes with a conversion list: the texts are shown, not the codes.
    QVERIFY(!list.DetailText(1).isEmpty());
}

QTEST_MAIN(TestBrowseListView)
#include "tst_browse_list_view.moc"
