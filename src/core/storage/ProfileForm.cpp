/*
 * Converts between a stored profile and the profile screen's values, checks the screen before
 * saving, and turns tile colours to and from "#AARRGGBB" text. FromProfile fills the form for
 * editing. ProfileFormErrorKey and ProfileFormError decide whether OK may save it, and
 * ProfileFromForm then builds the profile to store. A colour or port therefore passes through text
 * and back on each edit.
 */
#include "storage/ProfileForm.h"

#include "storage/ProfileTexts.h"
#include "storage/TDictionaryTALNLang.h"

#include <algorithm>

using namespace Qt::StringLiterals;

TProfileForm TProfileForm::FromProfile(const TTarvikProfile& profile)
{
    TProfileForm form;
    form.EditedID = profile.ID;
    form.EditedPosition = profile.Position;
    form.Name = profile.Name;
    form.IconIndex = profile.Icon.toInt(); // an Icon that is no number shows the first entry
    form.LandingIndex = profile.Landing;
    // An unreadable stored colour becomes the default tile colour here, so saving the form
    // rewrites it as valid text.
    form.Color = ProfileColorValue(profile.Color);
    form.Domain = profile.Domain;
    form.UserName = profile.UserName;
    form.Password = profile.Password;
    form.Host = profile.Server;
    form.Port = QString::number(profile.Port);
    form.ProtocolIndex = int(profile.Protocol);
    form.HTTP = profile.HTTP;
    form.Database = profile.Database;
    return form;
}

QString ProfileFormErrorKey(const TProfileForm& form)
{
    if (form.Password.isEmpty())
        return u"xLensHesloMusiBytVyplneno"_s;
    if (form.Name.isEmpty())
        return u"xLensNazevProfilMusiBytVyplnen"_s;
    if (form.UserName.isEmpty())
        return u"xLensUzivMusiBytVyplnen"_s;
    if (form.Host.isEmpty())
        return u"xLensAdresaSRVMusiBytVyplnena"_s;
    if (form.Port.isEmpty())
        return u"xLensPortMusiBytVyplnen"_s;
    bool number = false;
    // Converted in base 10 into a 64-bit value, so "70000" converts and is refused by the range
    // check, and "-1" converts and falls below MinPort.
    const qlonglong port = form.Port.toLongLong(&number, 10);
    if (!number) {
        // Digits beyond any port are still a number, only too large for one.
        const bool digits = std::all_of(form.Port.begin(), form.Port.end(), [](QChar c) { return c.isDigit(); });
        // For example "99999999999999999999" gets the range key and "80a" the not-a-number key.
        return digits ? ProfileTexts::PortOutOfRangeKey.toString() : u"xLensPortMusiBytCislo"_s;
    }
    if (port < MinPort || port > MaxPort)
        return ProfileTexts::PortOutOfRangeKey.toString();
    return {};
}

QString ProfileFormError(const TProfileForm& form, const TDictionaryTALNLang& dictionary)
{
    const QString key = ProfileFormErrorKey(form);
    if (key.isEmpty())
        return {};
    // The range message is not one of the table's keys; it carries its own languages.
    if (const QString text = dictionary.GetMessage(key); !text.isEmpty())
        return text;
    // A key that neither the dictionary nor ProfileTexts holds gives an empty text.
    return ProfileTexts::ForLanguage(key, dictionary.LanguageLetter());
}

TTarvikProfile ProfileFromForm(const TProfileForm& form)
{
    TTarvikProfile profile;
    profile.ID = form.EditedID;
    profile.Name = form.Name;
    profile.Position = form.EditedPosition;
    profile.Icon = QString::number(form.IconIndex);
    profile.Color = ProfileColorText(form.Color);
    profile.Domain = form.Domain;
    profile.UserName = form.UserName;
    profile.Password = form.Password;
    profile.Database = form.Database;
    profile.Server = form.Host;
    // After a passing check the port is decimal from 1 to 65535; on any other text toInt gives 0.
    profile.Port = form.Port.toInt(nullptr, 10);
    profile.Protocol = ProtocolFromNumber(form.ProtocolIndex);
    profile.HTTP = form.HTTP;
    profile.Landing = form.LandingIndex;
    return profile;
}

QString ProfileColorText(quint32 argb)
{
    // Padding to eight digits keeps leading zero groups: 0x0000FF00 gives "ff00", then "0000ff00",
    // stored as "#0000FF00".
    return u'#' + QString::number(argb, 16).rightJustified(8, u'0').toUpper();
}

quint32 ProfileColorValue(const QString& stored)
{
    const auto hexDigit = [](QChar c) { return c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F'); };
    // Only exactly "#" plus eight hex digits in either case is read, so "#ff00ff00" reads, while
    // "#FFF", "FF00FF00" or an empty text give the default.
    if (stored.size() != 9 || !stored.startsWith(u'#') || !std::all_of(stored.begin() + 1, stored.end(), hexDigit))
        return TTarvikProfile::DefaultTileColor;
    bool converted = false;
    const uint value = QStringView(stored).mid(1).toUInt(&converted, 16);
    // Eight hex digits always fit in 32 bits, so once the checks above pass the conversion
    // succeeds; the fallback is reached only if toUInt itself fails.
    return converted ? quint32(value) : TTarvikProfile::DefaultTileColor;
}
