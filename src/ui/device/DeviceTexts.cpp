/*
 * Gives the device screens' own button texts in the interface language, each function passing its
 * three translations through one shared picker.
 */
#include "device/DeviceTexts.h"

using namespace Qt::StringLiterals;

namespace {
// Index 1 gives Slovak and 2 English; every other value, 3 and negatives included, falls back to
// Czech.
QString pick(int language, const QString& cs, const QString& sk, const QString& en)
{
    return language == 1 ? sk : language == 2 ? en : cs;
}
} // namespace

namespace DeviceTexts {

QString Send(int language)
{
    return pick(language, u"Odeslat"_s, u"Odoslať"_s, u"Send"_s);
}

QString SendDescription(int language)
{
    return pick(language, u"Připraví e-mail podpoře v poštovním programu, s obrázkem o serveru v příloze."_s,
                u"Pripraví e-mail podpore v poštovom programe, s obrázkom o serveri v prílohe."_s,
                u"Prepares a mail to support in the mail program, with the about picture attached."_s);
}

} // namespace DeviceTexts
