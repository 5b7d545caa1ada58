/*
 * Builds the random Czech and Slovak people, places, streets, companies, phone numbers and company
 * numbers of the demo data from fixed word lists, drawing every choice from the DemoRandom passed
 * in. Each list lives in a function-local static that is built once and then shared, and pick()
 * indexes into it. The number and order of draws in each function fix the whole sequence. Adding,
 * removing or reordering a draw, or a list entry, therefore changes all the data that follows from
 * the same seed. SearchKey and AsciiSlug turn such text into lower-case forms without diacritics.
 */
#include "erp/DemoNames.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace DemoNames {

namespace {

// Surnames in the male form, the female form next to each.
struct Surname
{
    QString male;
    QString female;
};

// Each entry pairs the two forms, so a person's surname always matches the drawn sex; CompanyName
// uses only the male form.
const std::vector<Surname>& Surnames()
{
    static const std::vector<Surname> names = {
        {u"Novák"_s, u"Nováková"_s},       {u"Svoboda"_s, u"Svobodová"_s},   {u"Novotný"_s, u"Novotná"_s},
        {u"Dvořák"_s, u"Dvořáková"_s},     {u"Černý"_s, u"Černá"_s},         {u"Procházka"_s, u"Procházková"_s},
        {u"Kučera"_s, u"Kučerová"_s},      {u"Veselý"_s, u"Veselá"_s},       {u"Horák"_s, u"Horáková"_s},
        {u"Němec"_s, u"Němcová"_s},        {u"Pokorný"_s, u"Pokorná"_s},     {u"Marek"_s, u"Marková"_s},
        {u"Pospíšil"_s, u"Pospíšilová"_s}, {u"Hájek"_s, u"Hájková"_s},       {u"Jelínek"_s, u"Jelínková"_s},
        {u"Král"_s, u"Králová"_s},         {u"Růžička"_s, u"Růžičková"_s},   {u"Beneš"_s, u"Benešová"_s},
        {u"Fiala"_s, u"Fialová"_s},        {u"Sedláček"_s, u"Sedláčková"_s}, {u"Doležal"_s, u"Doležalová"_s},
        {u"Zeman"_s, u"Zemanová"_s},       {u"Kolář"_s, u"Kolářová"_s},      {u"Navrátil"_s, u"Navrátilová"_s},
        {u"Čermák"_s, u"Čermáková"_s},     {u"Urban"_s, u"Urbanová"_s},      {u"Vaněk"_s, u"Vaňková"_s},
        {u"Blažek"_s, u"Blažková"_s},      {u"Kříž"_s, u"Křížová"_s},        {u"Kovář"_s, u"Kovářová"_s},
        {u"Řezníček"_s, u"Řezníčková"_s},  {u"Šťastný"_s, u"Šťastná"_s},     {u"Žák"_s, u"Žáková"_s},
        {u"Kováč"_s, u"Kováčová"_s},       {u"Horváth"_s, u"Horváthová"_s},  {u"Baláž"_s, u"Balážová"_s},
    };
    return names;
}

const std::vector<QString>& MaleNames()
{
    static const std::vector<QString> names = {
        u"Jan"_s,    u"Petr"_s,   u"Jiří"_s,    u"Josef"_s,  u"Pavel"_s,   u"Martin"_s,   u"Tomáš"_s,
        u"Jaroslav"_s, u"Miroslav"_s, u"Zdeněk"_s, u"Václav"_s, u"Michal"_s, u"František"_s, u"Jakub"_s,
        u"Lukáš"_s, u"Ondřej"_s, u"Radek"_s,   u"Vojtěch"_s, u"Matěj"_s,  u"Štěpán"_s,
    };
    return names;
}

const std::vector<QString>& FemaleNames()
{
    static const std::vector<QString> names = {
        u"Jana"_s,   u"Marie"_s,  u"Eva"_s,     u"Hana"_s,   u"Anna"_s,    u"Lenka"_s,   u"Kateřina"_s,
        u"Lucie"_s,  u"Věra"_s,   u"Alena"_s,   u"Petra"_s,  u"Veronika"_s, u"Jaroslava"_s, u"Tereza"_s,
        u"Martina"_s, u"Michaela"_s, u"Zdeňka"_s, u"Barbora"_s, u"Šárka"_s, u"Růžena"_s,
    };
    return names;
}

const std::vector<Place>& Places()
{
    static const std::vector<Place> places = {
        {u"Praha 1"_s, u"110 00"_s},        {u"Praha 4"_s, u"140 00"_s},         {u"Praha 10"_s, u"100 00"_s},
        {u"Brno"_s, u"602 00"_s},           {u"Ostrava"_s, u"702 00"_s},         {u"Plzeň"_s, u"301 00"_s},
        {u"Liberec"_s, u"460 01"_s},        {u"Olomouc"_s, u"779 00"_s},         {u"České Budějovice"_s, u"370 01"_s},
        {u"Hradec Králové"_s, u"500 02"_s}, {u"Ústí nad Labem"_s, u"400 01"_s},  {u"Pardubice"_s, u"530 02"_s},
        {u"Zlín"_s, u"760 01"_s},           {u"Jihlava"_s, u"586 01"_s},         {u"Třebíč"_s, u"674 01"_s},
        {u"Kroměříž"_s, u"767 01"_s},       {u"Žďár nad Sázavou"_s, u"591 01"_s}, {u"Český Krumlov"_s, u"381 01"_s},
        {u"Bratislava"_s, u"811 01"_s, true}, {u"Košice"_s, u"040 01"_s, true},   {u"Žilina"_s, u"010 01"_s, true},
    };
    return places;
}

const std::vector<QString>& Streets()
{
    static const std::vector<QString> streets = {
        u"Masarykova"_s, u"Nádražní"_s, u"Husova"_s,   u"Palackého"_s, u"Komenského"_s, u"Školní"_s,
        u"Zahradní"_s,   u"Smetanova"_s, u"Jiráskova"_s, u"Žižkova"_s,  u"Tyršova"_s,    u"Na Příkopě"_s,
        u"Lidická"_s,    u"Dukelská"_s, u"Čechova"_s,  u"Průmyslová"_s, u"U Mlýna"_s,    u"Štefánikova"_s,
    };
    return streets;
}

const std::vector<QString>& CompanyStems()
{
    static const std::vector<QString> stems = {
        u"Stavby"_s,     u"Pekárna"_s,  u"Strojírny"_s, u"Elektro"_s,   u"Truhlářství"_s, u"Autodoprava"_s,
        u"Zahradnictví"_s, u"Tiskárna"_s, u"Kovovýroba"_s, u"Účetnictví"_s, u"Pivovar"_s,  u"Sklárna"_s,
        u"Velkoobchod"_s, u"Instalatérství"_s, u"Vinařství"_s, u"Projekce"_s, u"Mlékárna"_s, u"Textil"_s,
    };
    return stems;
}

const std::vector<QString>& LegalForms()
{
    // "s.r.o." is listed twice, so it comes out in two draws of five; each other form comes out in
    // one of five.
    static const std::vector<QString> forms = {u"s.r.o."_s, u"s.r.o."_s, u"a.s."_s, u"spol. s r.o."_s, u"v.o.s."_s};
    return forms;
}

} // namespace

Person RandomPerson(DemoRandom& random)
{
    // Three draws per person, in a fixed order: the sex at even odds, then the surname, then a
    // first name from the list of that sex. The braced list evaluates left to right, so the first
    // name is drawn after the surname.
    const bool female = random.chance(50);
    const Surname& surname = random.pick(Surnames());
    return {female ? random.pick(FemaleNames()) : random.pick(MaleNames()), female ? surname.female : surname.male,
            female};
}

// The last three of the 21 places are marked Slovak, so about one draw in seven gives a Slovak
// place.
Place RandomPlace(DemoRandom& random) { return random.pick(Places()); }

QString RandomStreet(DemoRandom& random)
{
    // House numbers run from 1 to 2400.
    return u"%1 %2"_s.arg(random.pick(Streets())).arg(random.between(1, 2400));
}

QString CompanyName(DemoRandom& random)
{
    const QString& stem = random.pick(CompanyStems());
    const Surname& owner = random.pick(Surnames());
    // The owner's surname is always in its male form, as in "Pekárna Horák s.r.o.".
    return u"%1 %2 %3"_s.arg(stem, owner.male, random.pick(LegalForms()));
}

QString CompanyNumber(DemoRandom& random)
{
    int digits[7];
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        // The first digit is 1 to 9, so the number never starts with zero. The digits are weighted
        // 8 down to 2.
        digits[i] = i == 0 ? random.between(1, 9) : random.below(10);
        sum += digits[i] * (8 - i);
    }
    // Worked example: digits 1,2,3,4,5,6,7 give a sum of 112, and 112 % 11 = 2, so the check is
    // (11 - 2) % 10 = 9 and the number is "12345679". A remainder of 0 gives check 1, and a
    // remainder of 1 gives check 0.
    const int check = (11 - sum % 11) % 10;
    QString number;
    for (int d : digits)
        number += QChar(u'0' + d);
    number += QChar(u'0' + check);
    return number;
}

QString PhoneNumber(DemoRandom& random, bool slovak, bool mobile)
{
    // Slovak mobiles come from four prefixes and Slovak landlines from 220 to 259. Czech mobiles
    // come from six prefixes and Czech landlines from 220 to 599. Two groups of 100 to 999 follow.
    const int first = slovak ? (mobile ? random.pick(std::vector<int>{903, 905, 915, 948}) : random.between(220, 259))
                             : (mobile ? random.pick(std::vector<int>{602, 603, 604, 720, 731, 777}) : random.between(220, 599));
    const QString local = u"%1 %2 %3"_s.arg(first).arg(random.between(100, 999)).arg(random.between(100, 999));
    // About one Czech number in five is written without the country code. The chance draw happens
    // only for Czech numbers, so a Slovak number uses one draw fewer and always carries +421.
    if (!slovak && random.chance(20))
        return local;
    return (slovak ? u"+421 "_s : u"+420 "_s) + local;
}

QString SearchKey(const QString& text)
{
    // Decomposition form D splits a letter such as Ř into R plus a combining caron. Dropping the
    // non-spacing marks then leaves the base letters, so "Řezníček" gives "reznicek". A letter
    // without a decomposition is kept, only lowered.
    QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : std::as_const(decomposed)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        key += c.toLower();
    }
    return key;
}

QString AsciiSlug(const QString& text)
{
    QString slug;
    // Only a to z and 0 to 9 of the search key survive, so spaces, dots and any letter that stays
    // non-ASCII are dropped. For example, "Pekárna Horák s.r.o." gives "pekarnahoraksro".
    for (const QChar c : SearchKey(text)) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            slug += c;
    }
    return slug;
}

const std::vector<QString>& JobTitles()
{
    static const std::vector<QString> titles = {
        u"jednatel"_s,   u"ředitel"_s,  u"obchodní zástupce"_s, u"účetní"_s,   u"vedoucí výroby"_s,
        u"nákupčí"_s,    u"asistentka"_s, u"technik"_s,         u"projektový manažer"_s, u"skladník"_s,
    };
    return titles;
}

const std::vector<QString>& Goods()
{
    static const std::vector<QString> goods = {
        u"Dodávka materiálu"_s,    u"Montážní práce"_s, u"Servis zařízení"_s, u"Projektová dokumentace"_s,
        u"Doprava zboží"_s,        u"Školení obsluhy"_s, u"Licence software"_s, u"Údržba zeleně"_s,
        u"Pronájem techniky"_s,    u"Konzultace"_s,     u"Tisk katalogů"_s,   u"Revize elektroinstalace"_s,
    };
    return goods;
}

} // namespace DemoNames
