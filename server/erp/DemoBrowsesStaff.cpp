/*
 * Builds four more demo browses the same way as the other builders: documents to approve, the
 * user's own absences, absences to approve, and stock cards. Each one fills a DemoTableBuilder
 * table from a DemoRandom seeded with the caller's seed and its own number (7–10). Derived
 * produces a filtered, column-reduced copy of an existing browse. Index is called last by every
 * builder and by Derived, because it reads the finished table to precompute per-row search keys,
 * per-column sort keys and row texts. Rows must therefore be complete before Index runs.
 */
#include "erp/DemoBrowseQuery.h"
#include "erp/DemoBrowses.h"
#include "erp/DemoNames.h"
#include "erp/DemoRowTexts.h"
#include "erp/DemoTableBuilder.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

const QString DateFormat = u"d.m.yyyy"_s;

// Dovolená is listed twice, giving it two of the seven entries. MyAbsences treats Lékař specially
// as a half-day visit.
const std::vector<QString>& AbsenceKinds()
{
    static const std::vector<QString> kinds = {u"Dovolená"_s, u"Dovolená"_s, u"Nemoc"_s, u"Lékař"_s,
                                               u"Home office"_s, u"Služební cesta"_s, u"Náhradní volno"_s};
    return kinds;
}

} // namespace

namespace DemoBrowses {

// All 24 rows are pending. The S and Z codes exist only in the conversion map.
DemoBrowse DocumentsToApprove(quint32 seed, const ResultTable& organizations, const DemoPictures& pictures)
{
    DemoRandom random(seed, 7);
    DemoTableBuilder b;
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"SD.ID"_s);
    const int document = b.column(u"Doklad"_s, TFieldType::ftString, u"Doklad"_s, u"SD.Doklad"_s, 13);
    const int kind = b.column(u"Druh"_s, TFieldType::ftString, u"Druh dokladu"_s, u"SD.Druh"_s, 20);
    const int partner = b.column(u"Partner"_s, TFieldType::ftString, u"Partner"_s, u"F.Nazev"_s, 35);
    const int amount = b.column(u"Castka"_s, TFieldType::ftCurrency, u"Částka"_s, u"SD.Castka"_s, 14, u"#,##0.00"_s);
    const int date = b.column(u"Datum"_s, TFieldType::ftDate, u"Datum"_s, u"SD.Datum"_s, 10, DateFormat);
    const int author = b.column(u"Zadal"_s, TFieldType::ftString, u"Zadal"_s, u"SD.Zadal"_s, 22);
    const int state = b.column(u"Stav"_s, TFieldType::ftString, u"Stav"_s, u"SD.Stav"_s, 14, {}, 1);
    b.conversion(state, {{u"K"_s, u"Ke schválení"_s}, {u"S"_s, u"Schváleno"_s}, {u"Z"_s, u"Zamítnuto"_s}});
    const int note = b.column(u"Poznamka"_s, TFieldType::ftMemo, u"Poznámka"_s, u"SD.Poznamka"_s, 40);
    const int attachment = b.column(u"Priloha"_s, TFieldType::ftBlob, u"Příloha"_s, u"SD.Priloha"_s, 10);

    static const std::vector<QString> kinds = {u"Faktura přijatá"_s, u"Objednávka"_s, u"Cestovní příkaz"_s,
                                               u"Pokladní doklad"_s, u"Smlouva"_s};
    const QDate today = DemoErpData::referenceDate();
    const int orgName = organizations.FieldByName(u"Nazev");
    constexpr int count = 24;
    auto table = b.make(count);
    for (int row = 0; row < count; ++row) {
        table->appendRow();
        const QString& k = random.pick(kinds);
        table->setValue(row, id, qint64(70000 + row));
        // Document numbers join the first two characters of the kind's ASCII slug, uppercased,
        // with 2500+row, so kinds sharing a slug prefix share a prefix here.
        table->setValue(row, document, u"%1-%2"_s.arg(DemoNames::AsciiSlug(k).left(2).toUpper()).arg(2500 + row));
        table->setValue(row, kind, k);
        table->setValue(row, partner, organizations.PlainText(random.below(organizations.RecordCount()), orgName));
        table->setValue(row, amount, double(random.between(800, 350'000)));
        // Dates fall within the last 20 days.
        table->setValue(row, date, TDateTime::fromQDate(today.addDays(-random.between(0, 20))));
        table->setValue(row, author, DemoNames::RandomPerson(random).fullName());
        table->setValue(row, state, u"K"_s);
        if (random.chance(50))
            table->setValue(row, note, u"Prosím o schválení do konce týdne."_s);
        // chance(50) is drawn before the pool is checked, so an empty pool does not shift later
        // random values.
        if (random.chance(50) && !pictures.pdf.empty())
            table->setValue(row, attachment, pictures.pdf[std::size_t(row) % pictures.pdf.size()]);
    }
    DemoBrowse browse{u"tvw_SDDokladyKeSchvaleniMoje"_s, u"Doklady ke schválení"_s, u"SchvalovaniDokladu"_s, 301, table, {}, {}, {}};
    Index(browse);
    return browse;
}

// Produces 18 absences in ascending date order, approved by one fixed person.
DemoBrowse MyAbsences(quint32 seed)
{
    DemoRandom random(seed, 8);
    DemoTableBuilder b;
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"N.ID"_s);
    const int kind = b.column(u"Druh"_s, TFieldType::ftString, u"Druh"_s, u"N.Druh"_s, 16);
    const int from = b.column(u"Od"_s, TFieldType::ftDate, u"Od"_s, u"N.DatumOd"_s, 10, DateFormat);
    const int to = b.column(u"Do"_s, TFieldType::ftDate, u"Do"_s, u"N.DatumDo"_s, 10, DateFormat);
    const int days = b.column(u"Dni"_s, TFieldType::ftFloat, u"Dní"_s, u"N.PocetDni"_s, 5, u"0.0"_s);
    const int startTime = b.column(u"CasOd"_s, TFieldType::ftTime, u"Od hodin"_s, u"N.CasOd"_s, 5, u"hh:nn"_s);
    const int approved = b.column(u"Schvaleno"_s, TFieldType::ftBoolean, u"Schváleno"_s, u"N.Schvaleno"_s, 3);
    const int approver = b.column(u"Schvalil"_s, TFieldType::ftString, u"Schválil"_s, u"N.Schvalil"_s, 22);
    const int note = b.column(u"Poznamka"_s, TFieldType::ftMemo, u"Poznámka"_s, u"N.Poznamka"_s, 30);

    const QDate today = DemoErpData::referenceDate();
    // One approver is drawn before the rows and reused for every past absence.
    const QString boss = DemoNames::RandomPerson(random).fullName();
    constexpr int count = 18;
    auto table = b.make(count);
    // Starts 170 days back and advances 4–16 days per row. After 18 rows the last date lies 72 to
    // 288 days later, so later rows can fall after the reference date.
    QDate day = today.addDays(-170);
    for (int row = 0; row < count; ++row) {
        table->appendRow();
        day = day.addDays(random.between(4, 16));
        const QString& k = random.pick(AbsenceKinds());
        // Doctor visits count as half a day, end on their start date and get a start time. Other
        // kinds last 1–7 days.
        const bool hours = k == u"Lékař"_s;
        const int length = hours ? 0 : random.between(0, 6);
        table->setValue(row, id, qint64(80000 + row));
        table->setValue(row, kind, k);
        table->setValue(row, from, TDateTime::fromQDate(day));
        table->setValue(row, to, TDateTime::fromQDate(day.addDays(length)));
        table->setValue(row, days, hours ? 0.5 : double(length + 1));
        if (hours)
            table->setValue(row, startTime, TDateTime{double(random.between(7, 13)) / 24.0});
        // Past absences are always approved and name the approver. Future ones are approved only
        // by chance and never name anyone.
        const bool done = day < today;
        table->setValue(row, approved, done || random.chance(50));
        if (done)
            table->setValue(row, approver, boss);
        if (random.chance(30))
            table->setValue(row, note, hours ? u"Preventivní prohlídka"_s : u"Zastupuje kolega z oddělení."_s);
    }
    DemoBrowse browse{u"tvw_VeskNepritomnostiMoje"_s, u"Moje nepřítomnosti"_s, u"Nepritomnosti"_s, 302, table, {}, {}, {}};
    Index(browse);
    return browse;
}

// Produces 32 requests from random employees, starting between 10 days back and 60 days ahead of
// the reference date.
DemoBrowse AbsencesToApprove(quint32 seed)
{
    DemoRandom random(seed, 9);
    DemoTableBuilder b;
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"N.ID"_s);
    const int employee = b.column(u"Zamestnanec"_s, TFieldType::ftString, u"Zaměstnanec"_s, u"Z.Prijmeni"_s, 24);
    const int kind = b.column(u"Druh"_s, TFieldType::ftString, u"Druh"_s, u"N.Druh"_s, 16);
    const int from = b.column(u"Od"_s, TFieldType::ftDate, u"Od"_s, u"N.DatumOd"_s, 10, DateFormat);
    const int to = b.column(u"Do"_s, TFieldType::ftDate, u"Do"_s, u"N.DatumDo"_s, 10, DateFormat);
    // Day counts here are always length+1, with no half-day case for Lékař.
    const int days = b.column(u"Dni"_s, TFieldType::ftFloat, u"Dní"_s, u"N.PocetDni"_s, 5, u"0.0"_s);
    const int submitted = b.column(u"Podano"_s, TFieldType::ftDateTime, u"Podáno"_s, u"N.Podano"_s, 16, u"d.m.yyyy hh:nn"_s);
    const int state = b.column(u"Stav"_s, TFieldType::ftString, u"Stav"_s, u"N.Stav"_s, 12, {}, 1);
    b.conversion(state, {{u"N"_s, u"Nová"_s}, {u"S"_s, u"Schválená"_s}, {u"Z"_s, u"Zamítnutá"_s}});
    const int note = b.column(u"Poznamka"_s, TFieldType::ftMemo, u"Poznámka"_s, u"N.Poznamka"_s, 30);

    const QDate today = DemoErpData::referenceDate();
    constexpr int count = 32;
    auto table = b.make(count);
    for (int row = 0; row < count; ++row) {
        table->appendRow();
        const QDate day = today.addDays(random.between(-10, 60));
        const int length = random.between(0, 9);
        table->setValue(row, id, qint64(85000 + row));
        table->setValue(row, employee, DemoNames::RandomPerson(random).fullName());
        table->setValue(row, kind, random.pick(AbsenceKinds()));
        table->setValue(row, from, TDateTime::fromQDate(day));
        table->setValue(row, to, TDateTime::fromQDate(day.addDays(length)));
        table->setValue(row, days, double(length + 1));
        table->setValue(row, submitted, TDateTime::fromQDateTime(
                                            QDateTime(today.addDays(-random.between(1, 25)), QTime(random.between(6, 18), random.between(0, 59)))));
        // 60% chance of N. Otherwise an 80% chance of S, else Z.
        table->setValue(row, state, random.chance(60) ? u"N"_s : (random.chance(80) ? u"S"_s : u"Z"_s));
        if (random.chance(25))
            table->setValue(row, note, u"Rodinné důvody."_s);
    }
    DemoBrowse browse{u"tvw_VeskNepritomnostiSchval"_s, u"Schvalování nepřítomností"_s, u"Nepritomnosti"_s, 303, table, {}, {}, {}};
    Index(browse);
    return browse;
}

// Produces 60 stock cards cycling through ten item names, with random store, quantity, price and
// last movement.
DemoBrowse StockCards(quint32 seed)
{
    DemoRandom random(seed, 10);
    DemoTableBuilder b;
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"S.ID"_s);
    const int code = b.column(u"Kod"_s, TFieldType::ftString, u"Kód"_s, u"S.Kod"_s, 8);
    const int name = b.column(u"Nazev"_s, TFieldType::ftString, u"Název"_s, u"S.Nazev"_s, 30);
    const int store = b.column(u"Sklad"_s, TFieldType::ftString, u"Sklad"_s, u"S.Sklad"_s, 12);
    const int quantity = b.column(u"Mnozstvi"_s, TFieldType::ftFloat, u"Množství"_s, u"S.Mnozstvi"_s, 10, u"#,##0.000"_s);
    const int unit = b.column(u"MJ"_s, TFieldType::ftString, u"MJ"_s, u"S.MJ"_s, 3);
    const int minimum = b.column(u"Minimum"_s, TFieldType::ftInteger, u"Minimum"_s, u"S.Minimum"_s, 6);
    const int price = b.column(u"Cena"_s, TFieldType::ftCurrency, u"Cena"_s, u"S.Cena"_s, 12, u"#,##0.00"_s);
    const int moved = b.column(u"Pohyb"_s, TFieldType::ftDateTime, u"Poslední pohyb"_s, u"S.PosledniPohyb"_s, 16, u"d.m.yyyy hh:nn"_s);
    const int active = b.column(u"Aktivni"_s, TFieldType::ftBoolean, u"Aktivní"_s, u"S.Aktivni"_s, 3);

    static const std::vector<QString> items = {u"Šroub M8×40"_s, u"Matice M8"_s, u"Podložka 8,4"_s, u"Kabel CYKY 3×2,5"_s,
                                               u"Jistič 16 A"_s, u"Trubka měděná 15 mm"_s, u"Barva základová šedá"_s,
                                               u"Lepidlo na dlažbu"_s, u"Sádrokartonová deska"_s, u"Izolace minerální 100 mm"_s};
    // Parallel to items by index. Both have ten entries, so item = row % 10 picks a matching name
    // and unit.
    static const std::vector<QString> units = {u"ks"_s, u"ks"_s, u"ks"_s, u"m"_s, u"ks"_s, u"m"_s, u"kg"_s, u"kg"_s, u"ks"_s, u"m2"_s};
    static const std::vector<QString> stores = {u"Hlavní sklad"_s, u"Sklad Brno"_s, u"Výdejna"_s};
    const QDate today = DemoErpData::referenceDate();
    constexpr int count = 60;
    auto table = b.make(count);
    for (int row = 0; row < count; ++row) {
        table->appendRow();
        const int item = row % int(items.size());
        table->setValue(row, id, qint64(90000 + row));
        table->setValue(row, code, u"SK%1"_s.arg(1000 + row));
        table->setValue(row, name, items[std::size_t(item)]);
        table->setValue(row, store, random.pick(stores));
        // Quantities have two decimals up to 5000.00, shown with three by the format.
        table->setValue(row, quantity, double(random.between(0, 500000)) / 100.0);
        table->setValue(row, unit, units[std::size_t(item)]);
        table->setValue(row, minimum, qint64(random.between(0, 200)));
        table->setValue(row, price, double(random.between(2, 5000)) + random.between(0, 99) / 100.0);
        table->setValue(row, moved, TDateTime::fromQDateTime(QDateTime(today.addDays(-random.between(0, 90)),
                                                                        QTime(random.between(6, 15), random.between(0, 59)))));
        table->setValue(row, active, !random.chance(10));
    }
    DemoBrowse browse{u"SkladoveKarty"_s, u"Skladové karty"_s, u"SkladoveKarty"_s, 410, table, {}, {}, {}};
    Index(browse);
    return browse;
}

// An empty columns list keeps every field. Otherwise the listed fields are kept, and ID is always
// kept. Columns stay in source order, not list order. keep is called once per source row with that
// row's index.
DemoBrowse Derived(const DemoBrowse& base, const QString& name, const QString& caption,
                   const std::function<bool(const ResultTable&, int)>& keep, const QStringList& columns)
{
    const ResultTable& source = *base.table;
    std::vector<int> picked;
    for (int f = 0; f < source.fieldCount(); ++f) {
        if (columns.isEmpty() || columns.contains(source.field(f).name) || source.field(f).name == u"ID"_s)
            picked.push_back(f);
    }
    std::vector<ResultField> fields;
    for (int f : picked)
        fields.push_back(source.field(f));
    auto table = std::make_shared<ResultTable>(std::move(fields));
    for (int row = 0; row < source.RecordCount(); ++row) {
        if (!keep(source, row))
            continue;
        table->appendRow();
        // The index of the row just appended, which lags the source row once keep skips rows.
        const int target = table->RecordCount() - 1;
        for (int i = 0; i < int(picked.size()); ++i)
            table->setValue(target, i, source.value(row, picked[std::size_t(i)]));
    }
    // The new name and caption replace the base's, while the main table and browse id stay the
    // base's.
    DemoBrowse browse{name, caption, base.mainTable, base.browseId, table, {}, {}, {}};
    Index(browse);
    return browse;
}

// Must run after the table is filled. It replaces all three precomputed members with data for the
// current rows.
void Index(DemoBrowse& browse)
{
    const ResultTable& table = *browse.table;
    std::vector<int> textFields;
    for (int f = 0; f < table.fieldCount(); ++f) {
        const ResultField& field = table.field(f);
        // Only visible string and memo fields feed search, so hidden IDs and numeric, date and
        // boolean columns are not searchable.
        if (!field.isHidden() && (field.dataType == TFieldType::ftString || field.dataType == TFieldType::ftMemo))
            textFields.push_back(f);
    }
    auto keys = std::make_shared<std::vector<QString>>();
    keys->reserve(std::size_t(table.RecordCount()));
    for (int row = 0; row < table.RecordCount(); ++row) {
        QString text;
        for (int f : textFields) {
            const ResultField& field = table.field(f);
            const QString value = table.PlainText(row, f);
            // Coded values are replaced by their captions, and unmapped values pass through. The
            // newline keeps values from adjacent fields from running together.
            text += field.valueMap.value(value, value);
            text += u'\n';
        }
        // Exactly one key is stored per row, in row order, so the key index equals the row index.
        keys->push_back(DemoNames::SearchKey(text));
    }
    browse.searchKeys = std::move(keys);

    // The outer vector has one slot per field, so it can be indexed by field number. Fields that
    // do not sort as text keep an empty vector.
    auto sortKeys = std::make_shared<std::vector<std::vector<QString>>>(std::size_t(table.fieldCount()));
    for (int f = 0; f < table.fieldCount(); ++f) {
        if (!DemoBrowseQuery::SortsAsText(table.field(f).dataType))
            continue;
        auto& column = (*sortKeys)[std::size_t(f)];
        column.reserve(std::size_t(table.RecordCount()));
        for (int row = 0; row < table.RecordCount(); ++row)
            column.push_back(DemoBrowseQuery::SortKey(table.PlainText(row, f)));
    }
    browse.sortKeys = std::move(sortKeys);
    browse.rowTexts = DemoRowTexts::Build(table);
}

} // namespace DemoBrowses
