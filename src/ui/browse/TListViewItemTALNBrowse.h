#pragma once

#include "protocol/ResultTable.h"
#include "protocol/TDateTime.h"

#include <QByteArray>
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

    // Writes the dataset as "LensExport<stamp>.csv" in the locale's encoding and returns the file's path.
    static QString DataSetToCSV(const ResultTable& ADataSet, QChar ASeparator);
    // The CSV text of a dataset: the visible fields that are not large objects (long texts, raw bytes) in field
    // order, a header line of their display names, then one line per record of each value's plain text. Every
    // text stands between double quotes with quotes inside doubled, so separators and line breaks inside a value
    // stay in it; ASeparator follows every column except the dataset's last field, so when that field is left out
    // every line ends with a separator. Lines end with CR LF, the last one too.
    [[nodiscard]] static QString CsvText(const ResultTable& ADataSet, QChar ASeparator);
    // Whether a field is left out of a CSV export.
    [[nodiscard]] static bool LeftOutOfCsv(const ResultField& AField);
    // Offers to save a written file elsewhere: the save dialog (DialogShareSave), preset to the documents folder and
    // the file's name. The copy is written whole; a failure is told in a message box.
    static void SaveFileAs(TScreenContext& AContext, const QString& AFilePath);
    // Writes a calendar event for ADate titled AEventName as "LensExport<stamp>.ics" and returns the file's path.
    static QString DateSetToiCal(const QString& AEventName, TDateTime ADate);
    // Writes the picture as "LensExport<stamp>.<extension of AMediaType>" and shares that file.
    static void ShareImage(TScreenContext& AContext, const QImage& AImage, const QString& AMediaType);
    // Hands a file to the system: on a desktop, offers to save it (a save dialog preset to its name) and to open it
    // with the application registered for it. Always reports true, as the system does not say whether it opened.
    static bool ShareFile(TScreenContext& AContext, const QString& AFilePath, const QString& AMediaType);

    // Writes a file whole (it appears complete or not at all); a failure names the file and the reason.
    static void WriteFile(const QString& APath, const QByteArray& ABytes);

    // The calendar file's text: the event at ADate (start and end the same moment) in Central European time,
    // lines ended by CR LF and folded at 75 octets, the name escaped as calendar text.
    [[nodiscard]] static QByteArray ICalText(const QString& AEventName, TDateTime ADate);
    // Calendar text: backslash, semicolon and comma escaped by a backslash, every line break written as \n.
    [[nodiscard]] static QString RfcText(const QString& AText);
};
