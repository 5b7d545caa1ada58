/*
 * Tests the export of a browse to a semicolon-separated CSV file. The layout and typed-value tests
 * compare TListViewItemTALNBrowse::CsvText with text built here. The round trip writes a file with
 * DataSetToCSV and checks it against python3's csv reader, using rows that expectedRows derives
 * from the same table. The two share-button tests drive a signed-in window against one demo
 * server, answer the share message box and read the newest export in the temporary home's
 * Documents folder. initTestCase must run first: it moves HOME into a temporary directory and
 * sends opened file URLs to handle, which records them in m_opened.
 */
#include "BrowseReplies.h"
#include "SignedInWindow.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseLinkedScreen.h"
#include "browse/TBrowseScreen.h"
#include "browse/TListViewItemTALNBrowse.h"
#include "browse/TTALNListViewBrowse.h"
#include "net/DemoServer.h"
#include "session/TSession.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A table of text fields A, B, C...; AHidden names the field that is not shown, AMemo one that is a long text.
std::shared_ptr<ResultTable> table(const QStringList& ACaptions, const QList<QStringList>& ARows, int AHidden = -1,
                                   int AMemo = -1)
{
    // Texts makes every field a visible 40-character string. Each optional index then changes one
    // field, and -1 leaves all fields as they are; for example, table({A, B, C}, row, 1) hides B
    // only.
    auto result = BrowseReplies::Texts(ACaptions, ARows);
    if (AHidden >= 0)
        result->field(AHidden).visible = false;
    if (AMemo >= 0)
        result->field(AMemo).dataType = TFieldType::ftWideMemo;
    return result;
}

// What Python's csv module reads from a file written with ";" as the separator: its rows of fields.
QList<QStringList> readWithPython(const QString& APath)
{
    // newline='' lets the csv reader see a CR LF inside a quoted value as part of the value.
    // strict=True makes a malformed quote raise, so the script exits non-zero. The rows go to
    // stdout as a JSON list of lists.
    const QString script = u"import csv, json, sys\n"
                           u"with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           u"    json.dump(list(csv.reader(f, delimiter=';', strict=True)), sys.stdout)\n"_s;
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, script, APath});
    // On a timeout after 60 s or a non-zero exit, the result is a single row holding stderr, so
    // the caller's QCOMPARE fails and shows why.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {{u"python3 failed: "_s + QString::fromUtf8(python.readAllStandardError())}};
    QList<QStringList> rows;
    // If stdout is not a JSON array, array() is empty and the result has no rows, which also fails
    // the comparison.
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

// The rows a reader should find: the captions, then each record's plain texts, with an empty last field where
// every line ends with a separator.
QList<QStringList> expectedRows(const ResultTable& ATable)
{
    // The kept columns are the fields that LeftOutOfCsv does not reject, in field order, so this
    // mirrors the exporter's own choice of columns.
    QList<int> columns;
    for (int field = 0; field < ATable.fieldCount(); ++field) {
        if (!TListViewItemTALNBrowse::LeftOutOfCsv(ATable.field(field)))
            columns << field;
    }
    // When the last kept column is not the table's last field, each line ends with a separator,
    // and the reader sees one more, empty field. For fields A, B, C with C hidden, columns is {0,
    // 1} and 1 != 2, so the header becomes A, B, "". This matches the "last hidden" row of
    // layout_data. With no kept column, trailing stays false.
    const bool trailing = !columns.isEmpty() && columns.last() != ATable.fieldCount() - 1;
    QList<QStringList> rows;
    QStringList header;
    for (int field : columns)
        header << (ATable.field(field).displayLabel.isEmpty() ? ATable.field(field).name
                                                              : ATable.field(field).displayLabel);
    if (trailing)
        header << QString();
    rows << header;
    for (int row = 0; row < ATable.RecordCount(); ++row) {
        QStringList fields;
        for (int field : columns)
            fields << ATable.PlainText(row, field);
        if (trailing)
            fields << QString();
        rows << fields;
    }
    return rows;
}

// The round trip skips without python3 on the PATH; browseShareButton then only skips its reader
// comparison.
bool havePython()
{
    return !QStandardPaths::findExecutable(u"python3"_s).isEmpty();
}

} // namespace

// Required so layout_data can declare a QTest column of this shared_ptr type.
Q_DECLARE_METATYPE(std::shared_ptr<ResultTable>)

// A browse as a CSV file: the layout readers rely on (quoting, separators, the trailing separator), values that
// would break a line, a round trip through another reader, and the share buttons of both browse screens.
class BrowseExportTest final : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Registered in initTestCase as the handler for file URLs, and looked up by its name, so it
    // has to stay a slot.
    void handle(const QUrl& AUrl) { m_opened << AUrl; }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void layout_data();
    void layout();
    void typedValues();
    void roundTrip();
    void browseShareButton();
    void linkedShareButton();

private:
    // Exports are expected in this folder because initTestCase points HOME at m_home; roundTrip
    // checks that DataSetToCSV writes here.
    [[nodiscard]] QString documents() const { return QDir(m_home.path()).filePath(u"Documents"_s); }
    // The newest export in the documents folder.
    [[nodiscard]] QString lastExport() const
    {
        // QDir::Time sorts newest first, so the first entry is the latest export; with no match
        // the result is an empty path.
        const QStringList files = QDir(documents()).entryList({u"LensExport*.csv"_s}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QString() : QDir(documents()).filePath(files.first());
    }
    void answerShare(SignedInWindow& ASession, const QString& AButton);

    // Started once in initTestCase and shared by both share-button tests.
    std::unique_ptr<DemoServer> m_server;
    QTemporaryDir m_home;
    QList<QUrl> m_opened;
};

// The environment is changed before any window starts, so the paths the application derives from
// HOME and XDG_CONFIG_HOME fall inside the temporary directory.
void BrowseExportTest::initTestCase()
{
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(u".config"_s).toUtf8());
    QDesktopServices::setUrlHandler(u"file"_s, this, "handle");
    QString error;
    m_server = SignedInWindow::StartServer(300, error);
    // Without a server every later test would dereference a null pointer, so the whole case stops
    // here.
    QVERIFY2(m_server, qPrintable(error));
}

void BrowseExportTest::cleanupTestCase()
{
    // Removes the handler so QDesktopServices does not call this object after it is gone.
    QDesktopServices::unsetUrlHandler(u"file"_s);
}

void BrowseExportTest::layout_data()
{
    // Each row pairs a table with its exact CSV text. Every caption and value is quoted, fields
    // are separated by ";" and lines end in CR LF. Left-out fields are dropped. A table with no
    // records gives the header line only.
    QTest::addColumn<std::shared_ptr<ResultTable>>("data");
    QTest::addColumn<QString>("csv");
    const QList<QStringList> row{{u"1"_s, u"2"_s, u"3"_s}};
    QTest::newRow("all shown") << table({u"A"_s, u"B"_s, u"C"_s}, row) << u"\"A\";\"B\";\"C\"\r\n\"1\";\"2\";\"3\"\r\n"_s;
    QTest::newRow("middle hidden") << table({u"A"_s, u"B"_s, u"C"_s}, row, 1)
                                   << u"\"A\";\"C\"\r\n\"1\";\"3\"\r\n"_s;
    QTest::newRow("last hidden") << table({u"A"_s, u"B"_s, u"C"_s}, row, 2)
                                 << u"\"A\";\"B\";\r\n\"1\";\"2\";\r\n"_s;
    // A long-text field is left out just like a hidden one, and being last it also leaves each
    // line ending in a separator.
    QTest::newRow("last a long text") << table({u"A"_s, u"B"_s, u"C"_s}, row, -1, 2)
                                      << u"\"A\";\"B\";\r\n\"1\";\"2\";\r\n"_s;
    QTest::newRow("no records") << table({u"A"_s, u"B"_s}, {}) << u"\"A\";\"B\"\r\n"_s;
    // A quote inside a caption or value is doubled, and a value that is only a quote becomes four
    // quote characters.
    QTest::newRow("quotes doubled") << table({u"Název \"firmy\""_s, u"B"_s}, {{u"Tarvik \"a\" spol."_s, u"\""_s}})
                                    << u"\"Název \"\"firmy\"\"\";\"B\"\r\n\"Tarvik \"\"a\"\" spol.\";\"\"\"\"\r\n"_s;
    // Separators and both kinds of line break stay inside the quotes unchanged, so the file's line
    // count can exceed its record count.
    QTest::newRow("separators and breaks inside")
        << table({u"A"_s, u"B"_s}, {{u"a;b"_s, u"řádek\r\ndruhý\ntřetí"_s}})
        << u"\"A\";\"B\"\r\n\"a;b\";\"řádek\r\ndruhý\ntřetí\"\r\n"_s;
}

void BrowseExportTest::layout()
{
    QFETCH(std::shared_ptr<ResultTable>, data);
    QFETCH(QString, csv);
    QCOMPARE(TListViewItemTALNBrowse::CsvText(*data, u';'), csv);
}

// Numbers, dates, times and Booleans are written as their plain text, the text the server sends for them.
void BrowseExportTest::typedValues()
{
    std::vector<ResultField> fields;
    for (TFieldType type : {TFieldType::ftInteger, TFieldType::ftFloat, TFieldType::ftCurrency, TFieldType::ftBoolean,
                            TFieldType::ftDate, TFieldType::ftDateTime, TFieldType::ftTime, TFieldType::ftWideString}) {
        ResultField field;
        // The name is taken before push_back, so the fields are F0 to F7.
        field.name = u"F%1"_s.arg(fields.size());
        field.dataType = type;
        field.visible = true;
        fields.push_back(field);
    }
    ResultTable data(fields);
    // The second row holds edge values: a count beyond 32 bits, 1e21, year 25 and a leap day. The
    // third row is all nulls.
    const QList<QList<FieldValue>> rows{
        {qint64(-42), 1234.5, 0.1, true, TDateTime::fromQDate(QDate(2017, 3, 5)),
         TDateTime::fromQDateTime(QDateTime(QDate(2017, 12, 31), QTime(14, 30, 5))),
         TDateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(8, 5, 0))), u"a"_s},
        {qint64(9000000000), -0.25, 1e21, false, TDateTime::fromQDate(QDate(25, 1, 1)),
         TDateTime::fromQDate(QDate(2024, 2, 29)), TDateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0))),
         FieldValue()},
        {FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue()},
    };
    for (const QList<FieldValue>& values : rows) {
        data.appendRow();
        for (int field = 0; field < int(values.size()); ++field)
            data.setValue(data.RecordCount() - 1, field, values[field]);
    }
    // The expected cells come from PlainText, so this checks that CsvText quotes each PlainText
    // and does not format values itself.
    QString expected = u"\"F0\";\"F1\";\"F2\";\"F3\";\"F4\";\"F5\";\"F6\";\"F7\"\r\n"_s;
    for (int row = 0; row < data.RecordCount(); ++row) {
        QStringList cells;
        for (int field = 0; field < data.fieldCount(); ++field)
            cells << u'"' + data.PlainText(row, field) + u'"';
        expected += cells.join(u';') + u"\r\n"_s;
    }
    QCOMPARE(TListViewItemTALNBrowse::CsvText(data, u';'), expected);
    // Pins the texts themselves: a date without leading zeros, a date-time with seconds, and a
    // time whose date part is 30 December 1899, which is written as the time only.
    QVERIFY(expected.contains(u"\"5.3.2017\";\"31.12.2017 14:30:05\";\"8:05:00\""_s));
}

void BrowseExportTest::roundTrip()
{
    if (!havePython())
        QSKIP("python3 is not installed");
    const QStringList nasty{u"\"quoted\""_s, u"a;b;c"_s, u"line\r\nbreak"_s, u"lf\nonly"_s, u""_s, u" spaces "_s,
                            u"Žluťoučký kůň"_s, u"\";\"\r\n\""_s, u"trailing\""_s};
    QList<QStringList> rows;
    // 20000 rows are built from 9 values. The third column steps by 7, so it pairs values
    // differently from the second; row 2, for example, gets "a;b;c" and nasty[14 % 9] = " spaces
    // ".
    for (int row = 0; row < 20000; ++row)
        rows << QStringList{QString::number(row), nasty[row % nasty.size()], nasty[(row * 7) % nasty.size()]};
    // Column 1 is hidden. The last kept column is the last field, so no line ends in a separator.
    // The captions themselves need quoting.
    const auto data = table({u"Číslo"_s, u"Text \"1\""_s, u"Text;2"_s}, rows, 1);
    const QString path = TListViewItemTALNBrowse::DataSetToCSV(*data, u';');
    QCOMPARE(QFileInfo(path).absolutePath(), documents());
    QCOMPARE(readWithPython(path), expectedRows(*data));
}

// Used after a share tap: the box named MessageShareFile must be open, and the button with the
// given object name is clicked.
void BrowseExportTest::answerShare(SignedInWindow& ASession, const QString& AButton)
{
    QMessageBox* box = ASession.shell().openBox(u"MessageShareFile"_s);
    QVERIFY(box);
    auto* answer = box->findChild<QPushButton*>(AButton);
    QVERIFY(answer);
    answer->click();
}

void BrowseExportTest::browseShareButton()
{
    SignedInWindow session(*m_server);
    session.start();
    session.signIn(u"host"_s, u"DEMO_FIRMA"_s);
    // Set before the agenda opens so that it applies to this browse; the demo server started with
    // 300 then yields the 300 records checked below.
    session.form().Session().BrowseLimit = 500;
    session.tap(u"lbAgendas"_s, u"Faktury vydané"_s);
    QCOMPARE(session.activePage(), u"TabItemBrowse"_s);
    auto* screen = session.form().Find<TBrowseScreen>();
    QVERIFY(!screen->btnBrowseShare()->accessibleName().isEmpty());
    // A reference into the session's result, valid only while the session lives.
    const ResultTable& shown = *session.form().Session().BrowseResult->Result->QueryBrowse;
    QCOMPARE(shown.RecordCount(), 300);

    // Cleared so only this export's URL is counted.
    m_opened.clear();
    QTest::mouseClick(screen->btnBrowseShare(), Qt::LeftButton);
    // "Open" writes the file and opens it through QDesktopServices, which reaches handle instead
    // of an external program.
    answerShare(session, u"btnShareOpen"_s);
    const QString path = lastExport();
    // Export names are the prefix, 14 digits and ".csv".
    QVERIFY(QRegularExpression(u"LensExport\\d{14}\\.csv$"_s).match(path).hasMatch());
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds exactly the CsvText in UTF-8 and nothing before it.
    QCOMPARE(file.readAll(), TListViewItemTALNBrowse::CsvText(shown, u';').toUtf8());
    if (havePython())
        QCOMPARE(readWithPython(path), expectedRows(shown));

    // Ctrl+S: the save dialog at once.
    QTest::keyClick(&session.form(), Qt::Key_S, Qt::ControlModifier);
    QFileDialog* dialog = nullptr;
    // The dialog appears only after events are processed, so QTRY_VERIFY polls; the assignment
    // inside the condition keeps the pointer for the next lines.
    QTRY_VERIFY((dialog = session.form().findChild<QFileDialog*>(u"DialogShareSave"_s)) && dialog->isVisible());
    const QString copy = QDir(m_home.path()).filePath(u"copy.csv"_s);
    dialog->selectFile(copy);
    // Accepting is what writes the file; the write is asynchronous, hence the polling check that
    // follows.
    QMetaObject::invokeMethod(dialog, "accept");
    QTRY_VERIFY(QFile::exists(copy));
    session.stop();
}

void BrowseExportTest::linkedShareButton()
{
    SignedInWindow session(*m_server);
    session.start();
    session.signIn(u"host"_s, u"DEMO_FIRMA"_s);
    auto* linked = session.form().Find<TBrowseLinkedScreen>();
    const auto data = table({u"A"_s, u"B"_s}, {{u"x\"y"_s, u"1;2"_s}});
    // SetBrowse fills the linked screen directly with a local table, without asking the server.
    TBrowse::SetBrowse(session.form().Context(), data, linked, linked->CreateListViewBrowseLinked(), QString(),
                       u"Propojený"_s);
    QCOMPARE(session.activePage(), u"TabItemBrowseLinked"_s);
    QVERIFY(!linked->btnLinkedBrowseShare()->accessibleName().isEmpty());
    QTest::mouseClick(linked->btnLinkedBrowseShare(), Qt::LeftButton);
    answerShare(session, u"btnShareOpen"_s);
    QFile file(lastExport());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The quote inside the first value is doubled, and the semicolon in the second stays inside
    // its quotes.
    QCOMPARE(file.readAll(), QByteArray("\"A\";\"B\"\r\n\"x\"\"y\";\"1;2\"\r\n"));
    session.stop();
}

QTEST_MAIN(BrowseExportTest)
#include "tst_browse_export.moc"
