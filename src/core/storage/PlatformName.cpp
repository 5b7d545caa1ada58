/*
 * Names the platform the build targets, chosen at compile time; any platform not listed reports
 * Linux.
 */
#include "storage/TDictionaryTALNLang.h"

using namespace Qt::StringLiterals;

QString PlatformName()
{
#if defined(Q_OS_ANDROID)
    return u"Android"_s;
#elif defined(Q_OS_IOS)
    return u"iOS"_s;
#elif defined(Q_OS_MACOS)
    return u"MacOS"_s;
#elif defined(Q_OS_WIN)
    return u"Windows"_s;
#else
    return u"Linux"_s;
#endif
}
