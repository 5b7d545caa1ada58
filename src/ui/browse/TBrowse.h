#pragma once

#include <QString>

class TScreenContext;

// The browse workflow: fetching a browse and showing it. Class-level operations only. Until browses are part of
// the program, opening one says that it is not available yet.
class TBrowse final
{
public:
    TBrowse() = delete;

    // Opens a browse: its id (a BrowseName, or empty for a special browse), its title and a filter id (or empty).
    static void GetBrowse(TScreenContext& AContext, const QString& ABrowseID, const QString& ABrowseName,
                          const QString& AIDFilter);
};
