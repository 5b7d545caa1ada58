#pragma once

#include <QString>

#include <memory>

class ResultTable;
class TScreen;
class TScreenContext;
class TBrowseTable;
class TListBoxTALNDetail;
class TTALNListViewBrowse;

// The browse workflow: fetching browses with the record limit and its preselect, refreshing the browse on screen,
// putting a browse dataset on its screen, and the server's questions (a transport browse to pick one row from,
// after which the interrupted request goes on). Class-level operations only; the state lives in the session.
class TBrowse final
{
public:
    TBrowse() = delete;

    // Fetches and shows a browse: ABrowseID names a browse of the server, or AIDFilter a special browse; ABrowseName
    // is the title, AOrder an OrderBy text and APreselect the keyword of the server's preselect. With neither id the
    // browse list is only cleared. Returns at once.
    static void GetBrowse(TScreenContext& AContext, const QString& ABrowseID, const QString& ABrowseName,
                          const QString& AIDFilter, const QString& AOrder = QString(),
                          const QString& APreselect = QString());
    // Asks the server for the current browse again, in the order AOrder, and shows it titled ABrowseName. Not
    // nested: a background request whose failures are shown. Nested: runs at once on the calling thread and
    // throws its failures to the caller.
    static void RefreshBrowse(TScreenContext& AContext, const QString& ABrowseName, const QString& AOrder,
                              bool IsNested);
    // Shows a dataset in a list view on a screen and makes that screen active; the header shows the title and
    // the number of records.
    static void SetBrowse(TScreenContext& AContext, std::shared_ptr<const ResultTable> ADataSet, TScreen* ATabItem,
                          TTALNListViewBrowse* AListView, const QString& APreSelectText,
                          const QString& ALabelBrowseText);
    // Shows the browse the server asked the user to pick a row from, if there is one.
    static void ShowTransportBrowse(TScreenContext& AContext);
    // Answers the server's question with record ARecNo of the transport browse and repeats the request it
    // interrupted.
    static void GetTransportBrowseData(TScreenContext& AContext, int ARecNo);
    // Fills a record's detail: one entry per visible field of record ARecNo (1-based, in the list's order) of
    // ABrowseQuery, with smart entries for links, company numbers, dates, documents and pictures; the first field
    // that is not a picture is the record's title (highlighted, and the name of calendar events), and after a
    // picture the next field takes that place. A record number that names no record leaves the list as it is. An
    // entry that cannot be built (a picture that does not decode) ends the filling with a KorvexError; the entries
    // before it stay.
    static void SetBrowseDetail(TScreenContext& AContext, const TBrowseTable& ABrowseQuery, int ARecNo,
                                TListBoxTALNDetail* ADetailListView);
    // Loads the actions of the browse just shown into the session's MenuAction, on the calling thread; the
    // multi-select toggle and the action buttons are enabled exactly when there is an action. A failure hides the
    // loading panel and is thrown, MenuAction staying empty.
    static void GetBrowseActions(TScreenContext& AContext);
    // The reload button: the browse on screen again, in the order chosen on the sort screen.
    static void btnBrowseReloadClick(TScreenContext& AContext);

    // The object name of the preselect prompt, and the message when the user declines it.
    static inline const QString PreselectPromptName = QStringLiteral("InputPreselect");
    static inline const QString PreselectDeclined =
        QStringLiteral("Zadané kritérium neumožnilo získat povolený počet záznamů.");
};
