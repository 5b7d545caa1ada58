/*
 * Turns the program's argument list into a TAppArguments value. The full-screen switch is found by
 * a plain scan and then removed, because QCommandLineParser would refuse its slash and upper-case
 * spellings. The rest goes through the parser. The first of a parse error, help, version or a
 * stray positional argument ends the reading early, with only that field filled.
 */
#include "AppArguments.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

bool WantsFullScreen(const QStringList& arguments)
{
    // Starts at 1 so the program's name never counts as the switch.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.compare(u"-f"_s, Qt::CaseInsensitive) == 0 || argument.compare(u"/f"_s, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TAppArguments ParseAppArguments(const QStringList& arguments)
{
    TAppArguments result;
    result.fullScreen = WantsFullScreen(arguments);
    // The full-screen switch keeps its desktop spelling (/f, -F...), which the parser does not know.
    QStringList rest;
    // The name at index 0 is kept here because QCommandLineParser::parse expects the program name
    // first.
    for (const QString& argument : arguments) {
        if (argument.compare(u"-f"_s, Qt::CaseInsensitive) != 0 && argument.compare(u"/f"_s, Qt::CaseInsensitive) != 0)
            rest << argument;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(u"TARVIK Lens: the mobile client for TARVIK Korvex."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(u"data-dir"_s, u"Keep profiles, texts and settings in PATH."_s, u"PATH"_s);
    const QCommandLineOption demo(u"demo"_s, u"Start the built-in demo server and use a demo data folder."_s);
    const QCommandLineOption screenshots(u"screenshot-dir"_s,
                                         u"Save a picture of each screen of the shell into DIR and quit."_s, u"DIR"_s);
    parser.addOption(dataDir);
    parser.addOption(demo);
    parser.addOption(screenshots);
    if (!parser.parse(rest)) {
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet(u"help"_s)) {
        result.helpText = parser.helpText();
        return result;
    }
    if (parser.isSet(u"version"_s)) {
        result.helpText = u"tarvik-lens %1\n"_s.arg(QStringLiteral(LENS_VERSION));
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = u"Unknown argument: %1"_s.arg(parser.positionalArguments().constFirst());
        return result;
    }
    result.dataDir = parser.value(dataDir);
    result.demo = parser.isSet(demo);
    result.screenshotDir = parser.value(screenshots);
    // An empty value, such as --data-dir "", parses but is refused rather than falling back to the
    // default folder.
    if (parser.isSet(dataDir) && result.dataDir.isEmpty())
        result.error = u"--data-dir needs a folder."_s;
    return result;
}
