#pragma once

#include <QString>

#include <memory>

class TScreenContext;
class ResultTable;

// The share buttons of the browse screens: the browse's records written as a CSV file and handed on.
namespace BrowseExport {

// Writes the records of ADataSet as CSV with ";" and offers the file: the share question, or with ASaveAs the save
// dialog at once (Ctrl+S). Without a dataset there is nothing to export; a file that cannot be written is told
// in the error box.
void ShareBrowse(TScreenContext& AContext, const std::shared_ptr<const ResultTable>& ADataSet, bool ASaveAs);
// The records of the main browse on screen (the session's BrowseResult), or none.
[[nodiscard]] std::shared_ptr<const ResultTable> MainBrowseData(const TScreenContext& AContext);

// The current local time as export names carry it: yyyyMMddHHmmss.
[[nodiscard]] QString TimeStamp();
// The path of AFileName in the program's own folder for files it hands on, the folder created when missing; a
// folder that cannot be made fails with a KorvexError naming the file and the folder.
[[nodiscard]] QString HandOnPath(const TScreenContext& AContext, const QString& AFileName);

} // namespace BrowseExport
