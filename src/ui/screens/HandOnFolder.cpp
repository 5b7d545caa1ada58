#include "screens/HandOnFolder.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace HandOnFolder {

QString PathIn(const QString& ADataFolder)
{
    return QDir(ADataFolder).filePath(u"HandOn"_s);
}

QString Ensure(const QString& ADataFolder)
{
    if (ADataFolder.isEmpty())
        return {}; // never a folder relative to wherever the program was started
    const QString path = PathIn(ADataFolder);
    return QDir().mkpath(path) ? path : QString();
}

void Remove(const QString& ADataFolder)
{
    if (ADataFolder.isEmpty())
        return;
    QDir(PathIn(ADataFolder)).removeRecursively();
}

} // namespace HandOnFolder
