#pragma once

#include "protocol/ResultTable.h"
#include "protocol/TDateTime.h"

#include <QString>

class QImage;
class TScreenContext;

// Handing data to other applications: a browse as a CSV file, a date as a calendar event, a picture or a document.
// Exports with a time-stamped name ("LensExport<yyyyMMddHHmmss>...") go into the user's documents folder, where the
// user expects them; files the program writes only to hand them on (a fixed name such as "temp.pdf") go into a
// folder of the program's own under the data folder, which is emptied when the program ends. A file that cannot be
// written fails with a KorvexError carrying the file system's message.
class TListViewItemTALNBrowse final
{
public:
    TListViewItemTALNBrowse() = delete;

    // Writes the dataset as "LensExport<stamp>.csv" (visible non-blob fields, a header of display names, every
    // value quoted, quotes inside doubled) and returns the file's path.
    static QString DataSetToCSV(const ResultTable& ADataSet, QChar ASeparator);
    // Writes a calendar event for ADate titled AEventName as "LensExport<stamp>.ics" and returns the file's path.
    static QString DateSetToiCal(const QString& AEventName, TDateTime ADate);
    // Writes the picture as "LensExport<stamp>.<extension of AMediaType>" and shares that file.
    static void ShareImage(TScreenContext& AContext, const QImage& AImage, const QString& AMediaType);
    // Hands a file to the system: on a desktop, offers to save it (a save dialog preset to its name) and to open it
    // with the application registered for it. Always reports true, as the system does not say whether it opened.
    static bool ShareFile(TScreenContext& AContext, const QString& AFilePath, const QString& AMediaType);
};
