/*
 * Drives a signed-in window against a demo server and checks the detail screen of records from
 * several agendas. It covers which entry type each field becomes, the links and share files its
 * buttons hand to the system, and the folders those files are written to. One server lives for the
 * whole run, while init builds and signs in a fresh session for each test and cleanup stops it.
 * URLs the program opens are intercepted for the listed schemes and collected in m_opened, so each
 * test counts from zero. HOME points at a temporary directory so that exports land in its
 * Documents folder. The last two tests feed hand-built tables straight into the detail to check
 * values that cannot be shown as their kind promises.
 */
#include "SignedInWindow.h"
#include "browse/BrowseScreens.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseLinkedScreen.h"
#include "browse/TBrowseListParts.h"
#include "browse/TBrowseScreen.h"
#include "browse/TListBoxItemTALNBrowseDetail.h"
#include "browse/TListBoxTALNDetail.h"
#include "browse/TListViewItemTALNBrowse.h"
#include "browse/TTALNListViewBrowse.h"
#include "net/DemoServer.h"
#include "screens/HandOnFolder.h"
#include "session/TSession.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// A record's detail: the entries of real demo records (an organisation, a contact, a received invoice with its
// scan, an activity), what their buttons hand to the system, the share files and where they are kept, and values
// that cannot be shown as their kind promises.
class RecordDetailTest final : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Receives every URL opened for the schemes in m_schemes; QDesktopServices calls it by name
    // instead of launching an application.
    void handle(const QUrl& AUrl) { m_opened << AUrl; }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void organisation();
    void contactPhones();
    void receivedInvoice();
    void activity();
    void linkedDetail();
    void badValues();
    void recordZeroAndFailingPicture();

private:
    TFormMain& form() { return m_session->form(); }
    // The browse screen of the signed-in form, whose list view holds the records of the agenda
    // opened last.
    [[nodiscard]] TBrowseScreen* browse() { return form().Find<TBrowseScreen>(); }
    // The entry list of the item-detail screen, where SetBrowseDetail and OpenDetail put one entry
    // per field.
    [[nodiscard]] TListBoxTALNDetail* detail() { return form().Find<TItemDetailScreen>()->ListBoxDetail(); }
    // Taps the agenda in the agenda list and requires the browse page to become active; a failed
    // QCOMPARE here returns only from this helper.
    void open(const QString& AAgenda)
    {
        m_session->tap(u"lbAgendas"_s, AAgenda);
        QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    }
    // The first record of the browse on screen for which AWanted holds, given the table and the record number.
    int findRecord(const std::function<bool(const TBrowseTable&, int)>& AWanted)
    {
        const TBrowseTable& table = browse()->ListViewBrowse()->MemTable();
        // Record numbers are 1-based and run up to RecordCount inclusive; 0 means no record
        // matched, which callers check with recNo > 0.
        for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
            if (AWanted(table, recNo))
                return recNo;
        }
        return 0;
    }
    // Plain text of a named field in a record of the browse currently on screen.
    [[nodiscard]] QString text(int ARecNo, const QString& AField)
    {
        const TBrowseTable& table = browse()->ListViewBrowse()->MemTable();
        return table.PlainText(ARecNo, table.FindField(AField));
    }
    // The first detail entry whose caption equals ACaption exactly, or nullptr when there is none.
    [[nodiscard]] TListBoxItemTALNBrowseDetail* entry(const QString& ACaption)
    {
        for (TListBoxItemTALNBrowseDetail* item : detail()->Items()) {
            if (item->Description()->text() == ACaption)
                return item;
        }
        return nullptr;
    }
    // Opens the share question of a button and answers it with the named button.
    void share(QToolButton* AButton, const QString& AAnswer)
    {
        QTest::mouseClick(AButton, Qt::LeftButton);
        QMessageBox* box = m_session->shell().openBox(u"MessageShareFile"_s);
        QVERIFY(box);
        auto* answer = box->findChild<QPushButton*>(AAnswer);
        QVERIFY(answer);
        answer->click();
    }

    // Started once in initTestCase and shared by every test; the sessions only borrow it.
    std::unique_ptr<DemoServer> m_server;
    // Created and signed in by init, stopped and destroyed by cleanup.
    std::unique_ptr<SignedInWindow> m_session;
    // Serves as HOME, so the user's documents folder is its Documents subfolder.
    QTemporaryDir m_home;
    QList<QUrl> m_opened;
    // Schemes routed to handle for the whole run, registered in initTestCase and removed in
    // cleanupTestCase.
    const QStringList m_schemes{u"http"_s, u"https"_s, u"mailto"_s, u"tel"_s, u"file"_s};
};

void RecordDetailTest::initTestCase()
{
    // Exports go to the documents folder: here, one of the test's own.
    qputenv("HOME", m_home.path().toUtf8());
    // Both variables are set before any session is created, so that the folders the program
    // resolves lie inside m_home.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(u".config"_s).toUtf8());
    for (const QString& scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "handle");
    QString error;
    // Returns null and fills error when the server cannot be started, which QVERIFY2 then reports.
    m_server = SignedInWindow::StartServer(300, error);
    QVERIFY2(m_server, qPrintable(error));
}

void RecordDetailTest::init()
{
    // Cleared so that the counts and indexes in each test start from its own first open.
    m_opened.clear();
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
}

void RecordDetailTest::cleanup()
{
    m_session->stop();
    m_session.reset();
}

void RecordDetailTest::cleanupTestCase()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// Checks the full detail of one organisation: the logo, the title, link entries, captions in two
// languages, opening by mouse and keyboard, and sharing the logo.
void RecordDetailTest::organisation()
{
    open(u"Organizace"_s);
    // Picks an organisation with a PNG logo, a web address without a scheme and a phone starting
    // with +42, so every link kind in the detail is exercised.
    const int recNo = findRecord([](const TBrowseTable& table, int recNo) {
        // The field value is a variant; get_if checks that it holds bytes before they are read,
        // and any other value counts as no logo.
        const QByteArray logo = std::get_if<QByteArray>(&table.Value(recNo, table.FindField(u"Logo")))
                                    ? std::get<QByteArray>(table.Value(recNo, table.FindField(u"Logo")))
                                    : QByteArray();
        // Bytes 1 to 3 of the PNG signature spell "PNG".
        return logo.mid(1, 3) == "PNG" && !table.PlainText(recNo, table.FindField(u"Web")).startsWith(u"http"_s)
               && table.PlainText(recNo, table.FindField(u"Telefon")).startsWith(u"+42"_s);
    });
    QVERIFY(recNo > 0);
    // Acts as a click on the record, which opens its detail page and makes it the current record.
    browse()->ListViewBrowse1LVItemClick(recNo);
    QCOMPARE(m_session->activePage(), u"TabItemItemDetail"_s);
    QCOMPARE(form().Session().CurrentListViewItemRecNo, recNo);

    // The logo first, at most as wide as the window, then the name as the record's title.
    auto* logo = qobject_cast<TListBoxItemTALNBrowseDetailImage*>(detail()->Items().at(0));
    QVERIFY(logo);
    QVERIFY(!logo->Picture().isNull());
    QVERIFY(logo->ImageControl()->width() <= form().width());
    QCOMPARE(logo->ActionButton()->accessibleName(), u"Sdílet obrázek"_s);
    TListBoxItemTALNBrowseDetail* name = detail()->Items().at(1);
    QCOMPARE(name->Value()->text(), text(recNo, u"Nazev"_s));
    QVERIFY(name->Value()->font().bold());
    // Only the title entry is bold; the entry after it is not.
    QVERIFY(!detail()->Items().at(2)->Value()->font().bold());
    QVERIFY(name->ActionButton()->isHidden());
    QCOMPARE(name->accessibleName(), u"Název: "_s + text(recNo, u"Nazev"_s));

    // Gives placeholder text when the entry is missing or is not a link entry, so the comparison
    // fails with a readable value instead of a null dereference.
    const auto link = [this](const QString& caption) {
        auto* item = qobject_cast<TListBoxItemTALNBrowseDetailURL*>(entry(caption));
        return item ? item->Link() : u"(no link entry)"_s;
    };
    // The company number becomes a registry query link with the number put into its query.
    QCOMPARE(link(u"IČO"_s), u"http://wwwinfo.mfcr.cz/cgi-bin/ares/ares_es.cgi?ico=%1&xml=2"_s
                                 .arg(text(recNo, u"ICO"_s)));
    QCOMPARE(link(u"E-mail"_s), u"mailto:"_s + text(recNo, u"Email"_s));
    QCOMPARE(link(u"Web"_s), u"http://"_s + text(recNo, u"Web"_s));
    QCOMPARE(link(u"Telefon"_s), u"tel://"_s + text(recNo, u"Telefon"_s).remove(u' '));
    QCOMPARE(entry(u"E-mail"_s)->ActionButton()->accessibleName(), u"Napsat e-mail"_s);
    QCOMPARE(entry(u"Telefon"_s)->ActionButton()->accessibleName(), u"Zavolat"_s);
    QCOMPARE(entry(u"Web"_s)->ActionButton()->accessibleName(), u"Otevřít odkaz"_s);
    form().Context().RefreshTexty(true, 2); // English, with the detail open
    QCOMPARE(entry(u"E-mail"_s)->ActionButton()->accessibleName(), u"Write e-mail"_s);
    QCOMPARE(entry(u"Založeno"_s)->ActionButton()->accessibleName(), u"Add to calendar"_s);
    form().Context().RefreshTexty(true, 0);
    auto* founded = qobject_cast<TListBoxItemTALNBrowseDetailDate*>(entry(u"Založeno"_s));
    QVERIFY(founded);
    // The event name used for the calendar entry is the organisation's name.
    QCOMPARE(founded->FEventName(), text(recNo, u"Nazev"_s));
    QVERIFY(qobject_cast<TListBoxItemTALNBrowseDetailURL*>(entry(u"DIČ"_s)) == nullptr); // plain text

    // Links reach the system's handlers, by mouse and by the keyboard.
    QTest::mouseClick(entry(u"E-mail"_s)->ActionButton(), Qt::LeftButton);
    // The form is made the active window and the Web button gets focus before the key presses;
    // Return and Space then trigger the buttons as a click would.
    QApplication::setActiveWindow(&form());
    entry(u"Web"_s)->ActionButton()->setFocus();
    QTest::keyClick(entry(u"Web"_s)->ActionButton(), Qt::Key_Return);
    QTest::keyClick(entry(u"Telefon"_s)->ActionButton(), Qt::Key_Space);
    // One mouse click and two key presses produce exactly one opened URL each.
    QCOMPARE(m_opened.size(), 3);
    QCOMPARE(m_opened.at(0).toString(), u"mailto:"_s + text(recNo, u"Email"_s));
    // The web text carries no scheme, so its host is the part before the first slash.
    QCOMPARE(m_opened.at(1).host(), text(recNo, u"Web"_s).section(u'/', 0, 0));
    QCOMPARE(m_opened.at(2).scheme(), u"tel"_s);
    QVERIFY(m_session->takeError().isEmpty());

    // The logo shared as a JPEG among the user's documents, its transparent corners white.
    share(logo->ActionButton(), u"btnShareOpen"_s);
    // Choosing open in the share question hands the exported file to the file handler as the
    // fourth URL.
    QCOMPARE(m_opened.size(), 4);
    const QString picture = m_opened.at(3).toLocalFile();
    QVERIFY2(QFileInfo(picture).fileName().startsWith(u"LensExport"_s) && picture.endsWith(u".jpeg"_s),
             qPrintable(picture));
    // The export lands in the Documents folder of the test's HOME.
    QCOMPARE(QFileInfo(picture).absolutePath(), QDir(m_home.path()).filePath(u"Documents"_s));
    const QImage shared(picture, "JPEG");
    QCOMPARE(shared.size(), logo->Picture().size());
    // The corner pixel of the logo is transparent, and JPEG has no alpha, so after flattening it
    // reads as near white.
    QVERIFY(qGray(shared.pixel(0, 0)) > 240);

    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
}

void RecordDetailTest::contactPhones()
{
    open(u"Kontaktní osoby"_s);
    const auto phoneStarting = [this](const QString& prefix) {
        return findRecord([prefix](const TBrowseTable& table, int recNo) {
            const QString phone = table.PlainText(recNo, table.FindField(u"Telefon"));
            // An empty prefix stands for any non-empty phone that does not start with '+'.
            return !phone.isEmpty() && (prefix.isEmpty() ? !phone.startsWith(u'+') : phone.startsWith(prefix));
        });
    };
    for (const QString& prefix : {u"+420 "_s, u"+421 "_s, QString()}) {
        const int recNo = phoneStarting(prefix);
        QVERIFY2(recNo > 0, qPrintable(prefix));
        browse()->ListViewBrowse1LVItemClick(recNo);
        auto* phone = qobject_cast<TListBoxItemTALNBrowseDetailURL*>(entry(u"Telefon"_s));
        QVERIFY(phone);
        QCOMPARE(phone->Link(), u"tel://"_s + text(recNo, u"Telefon"_s).remove(u' '));
        QCOMPARE(phone->Value()->text(), text(recNo, u"Telefon"_s));
        QVERIFY(qobject_cast<TListBoxItemTALNBrowseDetailURL*>(entry(u"Mobil"_s)));
        // Back to the browse before the next record is clicked.
        QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    }
}

void RecordDetailTest::receivedInvoice()
{
    open(u"Faktury přijaté"_s);
    const int recNo = findRecord([](const TBrowseTable& table, int recNo) {
        // A scan blob counts only when it holds bytes that begin with the PDF header.
        const auto* scan = std::get_if<QByteArray>(&table.Value(recNo, table.FindField(u"Sken")));
        return scan && scan->startsWith("%PDF");
    });
    QVERIFY(recNo > 0);
    browse()->ListViewBrowse1LVItemClick(recNo);
    auto* pdf = qobject_cast<TListBoxItemTALNBrowseDetailPDF*>(entry(u"Sken dokladu"_s));
    QVERIFY(pdf);
    // The scan is loaded as a ready one-page document and shown in a view inside the form.
    QCOMPARE(pdf->Document()->status(), QPdfDocument::Status::Ready);
    QCOMPARE(pdf->Document()->pageCount(), 1);
    QVERIFY(pdf->View() && pdf->View()->isVisibleTo(&form()));
    QCOMPARE(pdf->ActionButton()->accessibleName(), u"Sdílet dokument"_s);
    QCOMPARE(detail()->Items().at(0)->Value()->text(), text(recNo, u"Cislo"_s)); // the title
    QVERIFY(detail()->Items().at(0)->Value()->font().bold());

    // Shared from the program's own folder, never from the user's documents.
    const QString handOn = HandOnFolder::PathIn(form().Context().DataFolderPath());
    share(pdf->ActionButton(), u"btnShareOpen"_s);
    QCOMPARE(m_opened.size(), 1);
    // Opening shares a copy named temp.pdf from the hand-on folder.
    QCOMPARE(m_opened.at(0), QUrl::fromLocalFile(QDir(handOn).filePath(u"temp.pdf"_s)));
    QFile copy(QDir(handOn).filePath(u"temp.pdf"_s));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy holds the same bytes as the entry.
    QCOMPARE(copy.readAll(), pdf->Bytes());
    copy.close();
    QVERIFY(!QFile::exists(QDir(m_home.path()).filePath(u"Documents/temp.pdf"_s)));

    // Saved where the user says.
    share(pdf->ActionButton(), u"btnShareSave"_s);
    // The save dialog is found by its object name and proposes temp.pdf as the file name.
    auto* dialog = form().findChild<QFileDialog*>(u"DialogShareSave"_s);
    QVERIFY(dialog);
    QVERIFY(dialog->selectedFiles().value(0).endsWith(u"/temp.pdf"_s));
    const QString target = m_home.filePath(u"faktura.pdf"_s);
    dialog->selectFile(target);
    // Accepting the dialog writes the bytes to the path chosen with selectFile.
    QMetaObject::invokeMethod(dialog, "accept");
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), pdf->Bytes());

    // Gone when the program ends.
    QVERIFY(QFileInfo::exists(handOn));
    // Stopping the session removes the hand-on folder.
    m_session->stop();
    QVERIFY(!QFileInfo::exists(handOn));
    // Restarted so that cleanup's stop has a running session to stop.
    m_session->start();
}

void RecordDetailTest::activity()
{
    open(u"Firemní aktivity"_s);
    // Opens the first activity of the browse.
    browse()->ListViewBrowse1LVItemClick(1);
    auto* start = qobject_cast<TListBoxItemTALNBrowseDetailDate*>(entry(u"Začátek"_s));
    QVERIFY(start);
    // The start date's event name is the activity's subject.
    QCOMPARE(start->FEventName(), text(1, u"Predmet"_s));
    QVERIFY(qobject_cast<TListBoxItemTALNBrowseDetailDate*>(entry(u"Datum"_s)));
    TListBoxItemTALNBrowseDetail* duration = entry(u"Trvání"_s); // a time alone is no calendar date
    QVERIFY(duration && duration->ActionButton()->isHidden());
    QCOMPARE(start->ActionButton()->accessibleName(), u"Přidat do kalendáře"_s);

    share(start->ActionButton(), u"btnShareOpen"_s);
    QCOMPARE(m_opened.size(), 1);
    const QString path = m_opened.at(0).toLocalFile();
    QVERIFY2(QFileInfo(path).fileName().startsWith(u"LensExport"_s), qPrintable(path));
    // Sharing a date exports an iCalendar file into the user's Documents folder.
    QVERIFY(path.endsWith(u".ics"_s));
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(m_home.path()).filePath(u"Documents"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString calendar = QString::fromUtf8(file.readAll());
    // The start is written as local time in iCalendar's basic form, e.g. 20170510T143000.
    const QString when = start->FDate().toQDateTime().toString(u"yyyyMMdd'T'HHmmss"_s);
    // Lines end with CRLF, so each property is searched for together with its line breaks.
    QVERIFY(calendar.contains(u"\r\nDTSTART;TZID=\"Central Europe Standard Time\":"_s + when + u"\r\n"_s));
    QVERIFY(calendar.contains(u"\r\nSUMMARY:"_s + text(1, u"Predmet"_s) + u"\r\n"_s));
}

// Builds a linked browse named Kontakty from the shared data of the current organisation browse,
// then opens its second row.
void RecordDetailTest::linkedDetail()
{
    open(u"Organizace"_s);
    auto* linked = form().Find<TBrowseLinkedScreen>();
    TTALNListViewBrowse* view = linked->CreateListViewBrowseLinked();
    TBrowse::SetBrowse(form().Context(), browse()->ListViewBrowse()->MemTable().SharedData(), linked, view, QString(),
                       u"Kontakty"_s);
    QTest::qWait(400); // no tap right after the list was filled
    QListView* rows = view->Parts().Rows;
    // Clicks the centre of the row at index 1, the second row of the list.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(1, 0)).center());
    QCOMPARE(m_session->activePage(), u"TabItemLinkedItemDetail"_s);
    TListBoxTALNDetail* list = form().Find<TLinkedItemDetailScreen>()->ListBoxLinkedDetail();
    // The linked detail is a separate list with its own object name, filled with more than five
    // entries.
    QVERIFY(list->Count() > 5);
    QCOMPARE(list->objectName(), u"ListBoxLinkedDetail"_s);
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    // Back leads to the linked browse, not to the main browse.
    QCOMPARE(m_session->activePage(), u"TabItemBrowseLinked"_s);
}

namespace {

// A visible result field whose label is the same as its name.
ResultField fieldOf(const QString& AName, TFieldType AType)
{
    ResultField field;
    field.name = AName;
    field.displayLabel = AName;
    field.dataType = AType;
    field.visible = true;
    return field;
}

} // namespace

// One hand-built record whose values break the usual forms: markup in text, a spaced number, blobs
// that only begin like a PDF, an empty value, a very long memo, and mixed line breaks.
void RecordDetailTest::badValues()
{
    QString memo;
    // Grows the memo line by line until it holds at least 100,000 characters.
    for (int line = 0; memo.size() < 100'000; ++line)
        memo += u"Řádek %1 dlouhé poznámky\n"_s.arg(line);
    // Seven fields and one row; field 4, Prazdne, is never set.
    auto table = std::make_shared<ResultTable>(std::vector<ResultField>{
        fieldOf(u"Nazev"_s, TFieldType::ftWideString), fieldOf(u"ico"_s, TFieldType::ftWideString),
        fieldOf(u"Kratky"_s, TFieldType::ftBlob), fieldOf(u"Dokument"_s, TFieldType::ftBlob),
        fieldOf(u"Prazdne"_s, TFieldType::ftWideString), fieldOf(u"Poznamka"_s, TFieldType::ftWideMemo),
        fieldOf(u"Radky"_s, TFieldType::ftWideString)});
    table->appendRow();
    table->setValue(0, 0, u"Firma <b>s.r.o.</b>"_s);
    table->setValue(0, 1, u"123 45 678"_s);
    table->setValue(0, 2, QByteArray("%PDF-1.4\n"));           // too short for a document
    table->setValue(0, 3, QByteArray("%PDF-1.4 nothing else")); // no document inside
    table->setValue(0, 5, memo);
    table->setValue(0, 6, u"první\rdruhá\r\ntřetí"_s);
    const TBrowseTable rows(table);
    // Record number 1 is the table's row 0.
    TBrowse::SetBrowseDetail(form().Context(), rows, 1, detail());
    // One entry per field, including the empty one.
    QCOMPARE(detail()->Count(), 7);
    QCOMPARE(detail()->Items().at(0)->Value()->text(), u"Firma <b>s.r.o.</b>"_s); // shown as typed, not as markup
    QCOMPARE(detail()->Items().at(0)->Value()->textFormat(), Qt::PlainText);
    auto* ico = qobject_cast<TListBoxItemTALNBrowseDetailURL*>(detail()->Items().at(1));
    QVERIFY(ico);
    // The lowercase field name still becomes a registry link, and its spaces are removed, e.g.
    // "123 45 678" gives ico=12345678.
    QVERIFY(ico->Link().endsWith(u"?ico=12345678&xml=2"_s));
    // The short blob does not become a PDF entry.
    QVERIFY(qobject_cast<TListBoxItemTALNBrowseDetailPDF*>(detail()->Items().at(2)) == nullptr);
    auto* broken = qobject_cast<TListBoxItemTALNBrowseDetailPDF*>(detail()->Items().at(3));
    QVERIFY(broken);
    // The blob with no document inside still gets a PDF entry, but without a view, and its share
    // button stays visible.
    QVERIFY(!broken->View());
    QVERIFY(!broken->Value()->text().isEmpty()); // says it cannot be shown
    QVERIFY(!broken->ActionButton()->isHidden());
    QCOMPARE(detail()->Items().at(4)->Value()->text(), QString());
    // The memo is shown whole, not cut.
    QCOMPARE(detail()->Items().at(5)->Value()->text().size(), memo.size());
    // Both a lone CR and CRLF are turned into LF.
    QCOMPARE(detail()->Items().at(6)->Value()->text(), u"první\ndruhá\ntřetí"_s);
    detail()->resize(400, 600);
    // After a resize the three-line entry asks for more height than the empty one.
    QVERIFY(detail()->Items().at(6)->sizeHint().height() > detail()->Items().at(4)->sizeHint().height());

    // A link the system cannot take is told.
    TListBoxItemTALNBrowseDetailURL bad(form().Context(), TSmartFieldType::stfURL, u"http://[::1"_s, u"x"_s,
                                        u"Web"_s);
    // Clicking the button of a link that cannot be opened reports an error that contains the link.
    QTest::mouseClick(bad.ActionButton(), Qt::LeftButton);
    QVERIFY(m_session->takeError().contains(u"http://[::1"_s));
}

void RecordDetailTest::recordZeroAndFailingPicture()
{
    auto table = std::make_shared<ResultTable>(std::vector<ResultField>{
        fieldOf(u"Nazev"_s, TFieldType::ftWideString), fieldOf(u"Obrazek"_s, TFieldType::ftBlob),
        fieldOf(u"Mesto"_s, TFieldType::ftWideString)});
    table->appendRow();
    table->setValue(0, 0, u"Alfa"_s);
    // The blob starts with the PNG signature but holds no picture, so loading it fails.
    table->setValue(0, 1, QByteArray("\x89PNG\r\n\x1a\n but no picture follows"));
    table->setValue(0, 2, u"Brno"_s);
    const TBrowseTable rows(table);

    auto* screen = form().Find<TItemDetailScreen>();
    TBrowseScreen::OpenDetail(form().Context(), rows, 1, screen, detail());
    QCOMPARE(m_session->activePage(), u"TabItemItemDetail"_s);
    QCOMPARE(detail()->Count(), 1); // the entries before the picture stay
    QCOMPARE(detail()->Items().at(0)->Value()->text(), u"Alfa"_s);
    // The entry list accepts updates again after the failure.
    QVERIFY(detail()->updatesEnabled()); // the bracket is closed
    // The error names the failing field.
    QVERIFY(m_session->takeError().contains(u"Obrazek"_s));

    // With a one-row table, records 0 and 2 are out of range and leave the entry list as it was.
    TBrowse::SetBrowseDetail(form().Context(), rows, 0, detail());
    TBrowse::SetBrowseDetail(form().Context(), rows, 2, detail());
    QCOMPARE(detail()->Count(), 1);
}

QTEST_MAIN(RecordDetailTest)
#include "tst_record_detail.moc"
