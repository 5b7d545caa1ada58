/*
 * Builds the four CRM browses of the demo data: organisations, contacts, activities and offers.
 * Each function draws its values from its own DemoRandom, made from the seed and a number of its
 * own. It lays out the columns with DemoTableBuilder, fills a fixed number of rows and calls Index
 * on the finished browse. Contacts, activities and offers pick organisations by random row and
 * copy their name, and activities also copy contact names. So Organizations must be built first,
 * and Contacts before Activities.
 */
#include "erp/DemoBrowses.h"
#include "erp/DemoNames.h"
#include "erp/DemoTableBuilder.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

// Row counts of the browses; each one is passed to DemoTableBuilder::make and bounds that browse's
// filling loop.
constexpr int OrganizationCount = 120;
constexpr int ContactCount = 300;
constexpr int ActivityCount = 420;
constexpr int OfferCount = 90;

// Display formats given to the date, date-time and money columns. An activity's memo text formats
// its date separately with QDate::toString.
const QString DateFormat = u"d.m.yyyy"_s;
const QString DateTimeFormat = u"d.m.yyyy hh:nn"_s;
const QString MoneyFormat = u"#,##0.00"_s;

// A day with an optional time of day; without an hour and minute it is midnight.
TDateTime DateAt(QDate date, int hour = 0, int minute = 0)
{
    return TDateTime::fromQDateTime(QDateTime(date, QTime(hour, minute)));
}

QString WebOf(const QString& company)
{
    const QString stem = DemoNames::AsciiSlug(company.section(u' ', 0, 1));
    return u"www.%1.cz"_s.arg(stem);
}

} // namespace

namespace DemoBrowses {

DemoBrowse Organizations(quint32 seed, const DemoPictures& pictures)
{
    DemoRandom random(seed, 1);
    DemoTableBuilder b;
    // The hidden ID is filled with 1000 + row, so IDs run from 1000 to 1119.
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"F.ID"_s);
    // The logo comes first, so a record's detail opens with the picture and the name below it is the title.
    const int logo = b.column(u"Logo"_s, TFieldType::ftBlob, u"Logo"_s, u"F.Logo"_s, 10);
    const int name = b.column(u"Nazev"_s, TFieldType::ftString, u"Název"_s, u"F.Nazev"_s, 40, {}, 100);
    const int ico = b.column(u"ICO"_s, TFieldType::ftString, u"IČO"_s, u"F.ICO"_s, 8);
    const int dic = b.column(u"DIC"_s, TFieldType::ftString, u"DIČ"_s, u"F.DIC"_s, 12);
    const int street = b.column(u"Ulice"_s, TFieldType::ftString, u"Ulice"_s, u"F.Ulice"_s, 25);
    const int city = b.column(u"Mesto"_s, TFieldType::ftString, u"Město"_s, u"F.Mesto"_s, 20);
    const int postCode = b.column(u"PSC"_s, TFieldType::ftString, u"PSČ"_s, u"F.PSC"_s, 6);
    const int phone = b.column(u"Telefon"_s, TFieldType::ftString, u"Telefon"_s, u"F.Telefon"_s, 16);
    const int email = b.column(u"Email"_s, TFieldType::ftString, u"E-mail"_s, u"F.Email"_s, 30);
    const int web = b.column(u"Web"_s, TFieldType::ftString, u"Web"_s, u"F.Web"_s, 30);
    const int founded = b.column(u"Zalozeno"_s, TFieldType::ftDate, u"Založeno"_s, u"F.DatumZalozeni"_s, 10, DateFormat);
    const int turnover = b.column(u"Obrat"_s, TFieldType::ftCurrency, u"Obrat"_s, u"F.Obrat"_s, 14, MoneyFormat);
    const int staff = b.column(u"Zamestnancu"_s, TFieldType::ftInteger, u"Zaměstnanců"_s, u"F.PocetZamestnancu"_s, 6, u"#,##0"_s);
    const int active = b.column(u"Aktivni"_s, TFieldType::ftBoolean, u"Aktivní"_s, u"F.Aktivni"_s, 3);
    // Category holds a one-letter code shown through the conversion below. Every code drawn
    // further down, A to D, has an entry.
    const int category = b.column(u"Kategorie"_s, TFieldType::ftString, u"Kategorie"_s, u"F.Kategorie"_s, 20, {}, 1);
    b.conversion(category, {{u"A"_s, u"Klíčový zákazník"_s}, {u"B"_s, u"Běžný zákazník"_s},
                            {u"C"_s, u"Příležitostný zákazník"_s}, {u"D"_s, u"Dodavatel"_s}});
    const int note = b.column(u"Poznamka"_s, TFieldType::ftMemo, u"Poznámka"_s, u"F.Poznamka"_s, 40);

    auto table = b.make(OrganizationCount);
    for (int row = 0; row < OrganizationCount; ++row) {
        table->appendRow();
        const QString company = DemoNames::CompanyName(random);
        const DemoNames::Place place = DemoNames::RandomPlace(random);
        const QString number = DemoNames::CompanyNumber(random);
        table->setValue(row, id, qint64(1000 + row));
        table->setValue(row, name, company);
        table->setValue(row, ico, number);
        // DIČ is the IČO with a country prefix: SK20 for a Slovak place, CZ otherwise.
        table->setValue(row, dic, (place.slovak ? u"SK20"_s : u"CZ"_s) + number);
        table->setValue(row, street, DemoNames::RandomStreet(random));
        table->setValue(row, city, place.city);
        table->setValue(row, postCode, place.postCode);
        table->setValue(row, phone, DemoNames::PhoneNumber(random, place.slovak, false));
        const QString site = WebOf(company);
        table->setValue(row, email, random.chance(50) ? u"info@"_s + site.mid(4) : u"obchod@"_s + site.mid(4));
        table->setValue(row, web, random.chance(40) ? u"https://"_s + site : site);
        table->setValue(row, founded,
                        TDateTime::fromQDate(QDate(random.between(1991, 2022), random.between(1, 12), random.between(1, 28))));
        // Example: draws of 1234 and 56 give 1 234 000.56.
        table->setValue(row, turnover, double(random.between(500, 250'000)) * 1000.0 + random.between(0, 99) / 100.0);
        table->setValue(row, staff, qint64(random.between(1, 900)));
        table->setValue(row, active, !random.chance(12));
        // below(4) gives 0 to 3, so the code is A, B, C or D.
        table->setValue(row, category, QString(QChar(u'A' + random.below(4))));
        // The picture kind is drawn before the pool is checked, so an empty pool only leaves the
        // logo null. Pictures repeat by row modulo the pool size.
        if (random.chance(70)) {
            const auto& pool = random.chance(60) ? pictures.png : pictures.jpeg;
            if (!pool.empty())
                table->setValue(row, logo, pool[std::size_t(row) % pool.size()]);
        }
        if (random.chance(45))
            table->setValue(row, note, u"Platební morálka: %1.\nKontakt přes obchodní oddělení, fakturace elektronicky."_s
                                           .arg(random.chance(70) ? u"výborná"_s : u"kolísavá"_s));
    }
    // Index prepares the search keys, sort keys and row texts that Show and WriteBrowseAnswer rely
    // on.
    DemoBrowse browse{u"1"_s, u"Organizace"_s, u"Firmy"_s, 1, table, {}, {}, {}};
    Index(browse);
    return browse;
}

DemoBrowse Contacts(quint32 seed, const ResultTable& organizations, const DemoPictures& pictures)
{
    DemoRandom random(seed, 2);
    DemoTableBuilder b;
    // IDs are 5000 + row. The picked organisation's ID goes into the hidden IDOrganizace column.
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"K.ID"_s);
    const int name = b.column(u"Jmeno"_s, TFieldType::ftString, u"Jméno"_s, u"K.Prijmeni"_s, 28);
    const int company = b.column(u"Organizace"_s, TFieldType::ftString, u"Organizace"_s, u"F.Nazev"_s, 35);
    const int job = b.column(u"Funkce"_s, TFieldType::ftString, u"Funkce"_s, u"K.Funkce"_s, 20);
    const int phone = b.column(u"Telefon"_s, TFieldType::ftString, u"Telefon"_s, u"K.Telefon"_s, 16);
    const int mobile = b.column(u"Mobil"_s, TFieldType::ftString, u"Mobil"_s, u"K.Mobil"_s, 16);
    const int email = b.column(u"Email"_s, TFieldType::ftString, u"E-mail"_s, u"K.Email"_s, 32);
    const int web = b.column(u"Web"_s, TFieldType::ftString, u"Web"_s, u"K.Web"_s, 30);
    const int birthday = b.column(u"Narozeniny"_s, TFieldType::ftDate, u"Narozeniny"_s, u"K.DatumNarozeni"_s, 10, DateFormat);
    const int photo = b.column(u"Foto"_s, TFieldType::ftBlob, u"Foto"_s, u"K.Foto"_s, 10);
    const int orgId = b.hidden(u"IDOrganizace"_s, TFieldType::ftInteger, u"K.IDFirmy"_s);

    // Organisation columns are found by name, so they depend on the field names that Organizations
    // gives.
    const int orgName = organizations.FieldByName(u"Nazev");
    const int orgWeb = organizations.FieldByName(u"Web");
    const int orgCity = organizations.FieldByName(u"Mesto");
    const int orgKey = organizations.FieldByName(u"ID");
    auto table = b.make(ContactCount);
    for (int row = 0; row < ContactCount; ++row) {
        table->appendRow();
        // Each contact belongs to a random organisation, whose name, web domain, city and ID are
        // read from that row.
        const int org = random.below(organizations.RecordCount());
        const DemoNames::Person person = DemoNames::RandomPerson(random);
        const QString domain = organizations.PlainText(org, orgWeb).section(u"www."_s, 1);
        // A contact counts as Slovak when the organisation's city starts with Bratislava, Košice
        // or Žilina. This choice picks the phone number format.
        const bool slovak = organizations.PlainText(org, orgCity).startsWith(u"Bratislava"_s)
                            || organizations.PlainText(org, orgCity).startsWith(u"Košice"_s)
                            || organizations.PlainText(org, orgCity).startsWith(u"Žilina"_s);
        table->setValue(row, id, qint64(5000 + row));
        table->setValue(row, name, person.fullName());
        table->setValue(row, company, organizations.PlainText(org, orgName));
        table->setValue(row, job, random.pick(DemoNames::JobTitles()));
        // Only some contacts get a landline, but every one gets a mobile.
        if (random.chance(70))
            table->setValue(row, phone, DemoNames::PhoneNumber(random, slovak, false));
        table->setValue(row, mobile, DemoNames::PhoneNumber(random, slovak, true));
        // The e-mail is first.last at the organisation's domain, with both names made ASCII by
        // AsciiSlug.
        table->setValue(row, email, u"%1.%2@%3"_s.arg(DemoNames::AsciiSlug(person.firstName),
                                                      DemoNames::AsciiSlug(person.lastName), domain));
        if (random.chance(30))
            table->setValue(row, web, u"https://www.%1/tym/%2"_s.arg(domain, DemoNames::AsciiSlug(person.lastName)));
        table->setValue(row, birthday,
                        TDateTime::fromQDate(QDate(random.between(1958, 2001), random.between(1, 12), random.between(1, 28))));
        // The chance is drawn first, so the random sequence is the same with or without JPEG
        // pictures.
        if (random.chance(35) && !pictures.jpeg.empty())
            table->setValue(row, photo, pictures.jpeg[std::size_t(row) % pictures.jpeg.size()]);
        // std::get needs the organisation ID to hold a qint64, which Organizations writes.
        table->setValue(row, orgId, std::get<qint64>(organizations.value(org, orgKey)));
    }
    DemoBrowse browse{u"115"_s, u"Kontaktní osoby"_s, u"KontaktniOsoby"_s, 115, table, {}, {}, {}};
    Index(browse);
    return browse;
}

DemoBrowse Activities(quint32 seed, const ResultTable& organizations, const ResultTable& contacts)
{
    DemoRandom random(seed, 3);
    DemoTableBuilder b;
    // IDs are 20000 + row.
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"A.ID"_s);
    const int subject = b.column(u"Predmet"_s, TFieldType::ftString, u"Předmět"_s, u"A.Predmet"_s, 34);
    const int company = b.column(u"Organizace"_s, TFieldType::ftString, u"Organizace"_s, u"F.Nazev"_s, 35);
    const int contact = b.column(u"Kontakt"_s, TFieldType::ftString, u"Kontakt"_s, u"K.Prijmeni"_s, 24);
    // Type holds a code mapped by the conversion below, and `kinds` draws only codes that have an
    // entry.
    const int kind = b.column(u"Typ"_s, TFieldType::ftString, u"Typ"_s, u"A.Typ"_s, 10, {}, 1);
    b.conversion(kind, {{u"S"_s, u"Schůzka"_s}, {u"T"_s, u"Telefonát"_s}, {u"E"_s, u"E-mail"_s},
                        {u"N"_s, u"Nabídka"_s}, {u"R"_s, u"Reklamace"_s}});
    const int date = b.column(u"Datum"_s, TFieldType::ftDate, u"Datum"_s, u"A.Datum"_s, 10, DateFormat);
    const int start = b.column(u"Zacatek"_s, TFieldType::ftDateTime, u"Začátek"_s, u"A.Zacatek"_s, 16, DateTimeFormat);
    const int duration = b.column(u"Trvani"_s, TFieldType::ftTime, u"Trvání"_s, u"A.Trvani"_s, 5, u"hh:nn"_s);
    const int done = b.column(u"Hotovo"_s, TFieldType::ftBoolean, u"Hotovo"_s, u"A.Hotovo"_s, 3);
    const int owner = b.column(u"Resitel"_s, TFieldType::ftString, u"Řešitel"_s, u"A.Resitel"_s, 22);
    const int description = b.column(u"Popis"_s, TFieldType::ftMemo, u"Popis"_s, u"A.Popis"_s, 40);
    const int orgId = b.hidden(u"IDOrganizace"_s, TFieldType::ftInteger, u"A.IDFirmy"_s);

    static const std::vector<QString> subjects = {
        u"Představení nové nabídky"_s, u"Kontrola plnění smlouvy"_s, u"Reklamace dodávky"_s,
        u"Roční vyhodnocení spolupráce"_s, u"Upomínka splatnosti"_s, u"Prezentace produktů"_s,
        u"Jednání o ceně"_s, u"Předání dokumentace"_s,
    };
    static const std::vector<QString> kinds = {u"S"_s, u"T"_s, u"E"_s, u"N"_s, u"R"_s};
    const QDate today = DemoErpData::referenceDate();
    const int orgName = organizations.FieldByName(u"Nazev");
    const int orgKey = organizations.FieldByName(u"ID");
    const int contactName = contacts.FieldByName(u"Jmeno");
    auto table = b.make(ActivityCount);
    for (int row = 0; row < ActivityCount; ++row) {
        table->appendRow();
        const int org = random.below(organizations.RecordCount());
        // Days run from 200 before to 45 after the reference date, so some activities lie ahead.
        const QDate day = today.addDays(random.between(-200, 45));
        const int hour = random.between(7, 17);
        // Start times fall on a quarter hour, between 7:00 and 17:45.
        const int minute = random.pick(std::vector<int>{0, 15, 30, 45});
        table->setValue(row, id, qint64(20000 + row));
        table->setValue(row, subject, random.pick(subjects));
        table->setValue(row, company, organizations.PlainText(org, orgName));
        // The contact is drawn from all contacts, independently of the organisation chosen for the
        // row.
        table->setValue(row, contact, contacts.PlainText(random.below(contacts.RecordCount()), contactName));
        table->setValue(row, kind, random.pick(kinds));
        table->setValue(row, date, TDateTime::fromQDate(day));
        table->setValue(row, start, DateAt(day, hour, minute));
        // Duration is a fraction of a day in 15-minute steps: between(1, 16) = 4 gives 60 minutes,
        // and 60 / 1440 ≈ 0.0417.
        table->setValue(row, duration, TDateTime{double(random.between(1, 16) * 15) / (24.0 * 60.0)});
        // Only activities before the reference date can be done, and chance(15) leaves some of
        // those open.
        table->setValue(row, done, day < today && !random.chance(15));
        table->setValue(row, owner, DemoNames::RandomPerson(random).fullName());
        if (random.chance(60))
            table->setValue(row, description, u"Dohodnuto: %1.\nDalší krok do %2."_s
                                                  .arg(random.chance(50) ? u"zaslat cenovou nabídku"_s : u"připravit podklady"_s,
                                                       day.addDays(14).toString(u"d.M.yyyy"_s)));
        table->setValue(row, orgId, std::get<qint64>(organizations.value(org, orgKey)));
    }
    DemoBrowse browse{u"221"_s, u"Firemní aktivity"_s, u"Aktivity"_s, 221, table, {}, {}, {}};
    Index(browse);
    return browse;
}

DemoBrowse Offers(quint32 seed, const ResultTable& organizations)
{
    DemoRandom random(seed, 4);
    DemoTableBuilder b;
    // IDs are 30000 + row.
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"N.ID"_s);
    const int number = b.column(u"Cislo"_s, TFieldType::ftString, u"Číslo nabídky"_s, u"N.Cislo"_s, 13);
    const int customer = b.column(u"Zakaznik"_s, TFieldType::ftString, u"Zákazník"_s, u"F.Nazev"_s, 35);
    const int subject = b.column(u"Predmet"_s, TFieldType::ftString, u"Předmět"_s, u"N.Predmet"_s, 28);
    const int created = b.column(u"Vytvoreno"_s, TFieldType::ftDateTime, u"Vytvořeno"_s, u"N.Vytvoreno"_s, 16, DateTimeFormat);
    const int validUntil = b.column(u"PlatnostDo"_s, TFieldType::ftDate, u"Platnost do"_s, u"N.PlatnostDo"_s, 10, DateFormat);
    const int value = b.column(u"Hodnota"_s, TFieldType::ftCurrency, u"Hodnota"_s, u"N.Hodnota"_s, 14, MoneyFormat);
    const int chance = b.column(u"Pravdepodobnost"_s, TFieldType::ftFloat, u"Pravděpodobnost %"_s, u"N.Pravdepodobnost"_s, 5, u"0.0"_s);
    const int salesman = b.column(u"Obchodnik"_s, TFieldType::ftString, u"Obchodník"_s, u"N.Obchodnik"_s, 22);
    const int state = b.column(u"Stav"_s, TFieldType::ftString, u"Stav"_s, u"N.Stav"_s, 14, {}, 1);
    b.conversion(state, {{u"R"_s, u"Rozpracovaná"_s}, {u"O"_s, u"Odeslaná"_s}, {u"P"_s, u"Přijatá"_s}, {u"Z"_s, u"Zamítnutá"_s}});

    // States are picked from this list, where O appears twice.
    static const std::vector<QString> states = {u"R"_s, u"O"_s, u"O"_s, u"P"_s, u"Z"_s};
    const QDate today = DemoErpData::referenceDate();
    const int orgName = organizations.FieldByName(u"Nazev");
    auto table = b.make(OfferCount);
    for (int row = 0; row < OfferCount; ++row) {
        table->appendRow();
        // Created up to 300 days before the reference date, and valid for 30 days from that day.
        const QDate day = today.addDays(-random.between(0, 300));
        table->setValue(row, id, qint64(30000 + row));
        // The number takes the year of creation and row + 1 padded to four digits; row 6 gives
        // NAB-<year>-0007.
        table->setValue(row, number, u"NAB-%1-%2"_s.arg(day.year()).arg(row + 1, 4, 10, QLatin1Char('0')));
        table->setValue(row, customer, organizations.PlainText(random.below(organizations.RecordCount()), orgName));
        table->setValue(row, subject, random.pick(DemoNames::Goods()));
        table->setValue(row, created, DateAt(day, random.between(8, 16), random.between(0, 59)));
        table->setValue(row, validUntil, TDateTime::fromQDate(day.addDays(30)));
        // A whole amount, or that amount plus 0.5.
        table->setValue(row, value, double(random.between(5'000, 2'500'000)) + random.between(0, 1) * 0.5);
        // Probability runs from 5.0 to 95.9; draws of 19 and 9 give 95 + 0.9.
        table->setValue(row, chance, double(random.between(1, 19) * 5) + random.between(0, 9) / 10.0);
        table->setValue(row, salesman, DemoNames::RandomPerson(random).fullName());
        table->setValue(row, state, random.pick(states));
    }
    DemoBrowse browse{u"27"_s, u"Nabídkové sestavy"_s, u"Nabidky"_s, 27, table, {}, {}, {}};
    Index(browse);
    return browse;
}

} // namespace DemoBrowses
