#include "storage/KeepAside.h"

#include <QFile>

namespace {

bool copyOwnerOnly(QFile& source, QFile& target)
{
    if (!target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    QByteArray chunk;
    while (!source.atEnd()) {
        chunk = source.read(64 * 1024);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false;
    }
    return source.error() == QFileDevice::NoError && target.flush();
}

} // namespace

std::optional<QString> KeepFileAside(const QString& path)
{
    // Earlier copies are never replaced; after this many the user has had every chance to see them.
    static constexpr int MaxCopies = 100;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (int number = 1; number <= MaxCopies; ++number) {
        const QString name =
            path + QStringLiteral(".damaged") + (number == 1 ? QString() : u'.' + QString::number(number));
        QFile target(name);
        // NewOnly: an existing copy is skipped, even one that appeared a moment ago.
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFile::exists(name))
                continue;
            return std::nullopt;
        }
        if (copyOwnerOnly(source, target))
            return name;
        target.close();
        target.remove();
        return std::nullopt;
    }
    return std::nullopt;
}
