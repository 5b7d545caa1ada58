#pragma once

#include <QString>

class TScreenContext;

// The browse workflow: fetching a browse and showing it. Class-level operations only. Until browses are part of
// the program, opening one says that it is not available yet.
class TBrowse final
{
public:
    TBrowse() = delete;

    // Opens a browse: its id (a BrowseName, or empty for a special browse), its title, a filter id (or empty), an
    // OrderBy text and the keyword of the server's preselect.
    static void GetBrowse(TScreenContext& AContext, const QString& ABrowseID, const QString& ABrowseName,
                          const QString& AIDFilter, const QString& AOrder = QString(),
                          const QString& APreselect = QString());
};
