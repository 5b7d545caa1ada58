/*
 * Installs Qt's own translation for the interface language. CodeForIndex maps the index to a file
 * code. Use swaps the single translator: it removes the one installed, then loads and installs the
 * new file, and it remembers the code so a repeated call for the same language does nothing.
 */
#include "shell/TQtTranslations.h"

#include "shell/ShellLogging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

TQtTranslations::TQtTranslations(QObject* AParent) : QObject(AParent), m_translator(new QTranslator(this))
{
    setObjectName(u"QtTranslations"_s);
}

QString TQtTranslations::CodeForIndex(int ALanguageIndex)
{
    // Index 1 gives Slovak, 2 gives no file (English), and every other index, including 0, 3 and
    // out-of-range values, gives Czech; for example, Use(3) loads qtbase_cs.
    switch (ALanguageIndex) {
    case 1:
        return u"sk"_s;
    case 2:
        return {};
    default:
        return u"cs"_s;
    }
}

void TQtTranslations::Use(int ALanguageIndex)
{
    const QString code = CodeForIndex(ALanguageIndex);
    if (code == m_installed)
        return;
    // It is removed before loading, so a failed load leaves no translation installed, matching the
    // cleared m_installed.
    QCoreApplication::removeTranslator(m_translator);
    m_installed.clear();
    if (code.isEmpty())
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString file = u"qtbase_"_s + code;
    // A failed load leaves m_installed empty, so a later Use for the same language tries the load
    // again.
    if (!m_translator->load(file, folder)) {
        qCWarning(lcShell) << "Qt's own texts stay English: no translation" << file << "in" << folder;
        return;
    }
    QCoreApplication::installTranslator(m_translator);
    m_installed = code;
}
