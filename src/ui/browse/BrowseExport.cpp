/*
 * Builds and hands on CSV exports of browse records. ShareBrowse is the entry point. It takes the
 * records, usually from MainBrowseData, and follows one of two paths: a direct share of a CSV
 * built by the list-view item, or a save-as path. The save-as path names the file with TimeStamp
 * and places it with HandOnPath before the save dialog opens. Anything these steps throw as a
 * std::exception ends in the error box rather than leaving the screen.
 */
#include "browse/BrowseExport.h"

#include "browse/TListViewItemTALNBrowse.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTypes.h"
#include "runner/RequestHost.h"
#include "screens/HandOnFolder.h"
#include "screens/ScreenTexts.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

#include <QDateTime>
#include <QDir>

using namespace Qt::StringLiterals;

namespace BrowseExport {

// Fourteen digits, largest unit first, so export names sort in the order they were made and two
// exports a second or more apart never share a name.
QString TimeStamp()
{
    return QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
}

QString HandOnPath(const TScreenContext& AContext, const QString& AFileName)
{
    // Ensure signals failure by returning an empty path. The message gets the file name and the
    // folder in the platform's own separators.
    if (HandOnFolder::Ensure(AContext.DataFolderPath()).isEmpty())
        throw KorvexError(AContext.Text(ScreenTexts::FileWriteFailed.toString())
                              .arg(AFileName, QDir::toNativeSeparators(HandOnFolder::PathIn(AContext.DataFolderPath()))));
    return QDir(HandOnFolder::PathIn(AContext.DataFolderPath())).filePath(AFileName);
}

std::shared_ptr<const ResultTable> MainBrowseData(const TScreenContext& AContext)
{
    const std::shared_ptr<TTarvikResultBrowse>& browse = AContext.Session().BrowseResult;
    // Either link of the chain may be missing before the first browse has loaded; both give no
    // records, not a crash.
    if (!browse || !browse->Result)
        return nullptr;
    // This may still be empty; ShareBrowse accepts that and does nothing.
    return browse->Result->QueryBrowse;
}

void ShareBrowse(TScreenContext& AContext, const std::shared_ptr<const ResultTable>& ADataSet, bool ASaveAs)
{
    if (!ADataSet)
        return;
    try {
        if (!ASaveAs) {
            // The plain share path lets DataSetToCSV choose where the file goes and only uses the
            // path it returns.
            const QString path = TListViewItemTALNBrowse::DataSetToCSV(*ADataSet, u';');
            TListViewItemTALNBrowse::ShareFile(AContext, path, u"text/csv"_s);
            return;
        }
        // Saved where the user says: the file is written first into the program's own folder, so nothing is left
        // among the user's documents when the dialog is cancelled.
        const QString path = HandOnPath(AContext, u"LensExport%1.csv"_s.arg(TimeStamp()));
        // The CSV text goes to disk in the local 8-bit encoding; this differs from the share path,
        // whose encoding is left to DataSetToCSV.
        TListViewItemTALNBrowse::WriteFile(path, TListViewItemTALNBrowse::CsvText(*ADataSet, u';').toLocal8Bit());
        TListViewItemTALNBrowse::SaveFileAs(AContext, path);
    } catch (const std::exception& failure) {
        // Covers a folder that cannot be made, a failed write and a failed dialog alike. what() is
        // read as UTF-8.
        AContext.Requests().ShowError(QString::fromUtf8(failure.what()));
    }
}

} // namespace BrowseExport
