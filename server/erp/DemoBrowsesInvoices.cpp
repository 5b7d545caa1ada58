/*
 * Builds two demo invoice browses, issued and received, by filling DemoTableBuilder tables with
 * values drawn from a DemoRandom seeded with the caller's seed plus a per-browse number (5 and 6).
 * Each function first declares its columns and keeps the returned column indexes, then appends
 * rows and writes each cell through setValue with those indexes. Customer and supplier names come
 * from the passed organizations table. Received invoices can also attach scans from the picture
 * pools. Both functions finish by calling Index on the browse before returning it.
 */
#include "erp/DemoBrowses.h"
#include "erp/DemoNames.h"
#include "erp/DemoTableBuilder.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Received invoices always get this many rows, while the caller chooses the row count for issued
// invoices.
constexpr int ReceivedCount = 160;
const QString DateFormat = u"d.m.yyyy"_s;
const QString MoneyFormat = u"#,##0.00"_s;

// Rounds to whole cents, for example 12.3456 → 1234.56 → 1235 → 12.35.
double Round2(double value) { return std::round(value * 100.0) / 100.0; }

} // namespace

namespace DemoBrowses {

// The organizations table needs Nazev, ICO and ID fields. Rows pick one organization at random and
// copy its name, IČO and ID, so the customer columns stay consistent with each other.
DemoBrowse IssuedInvoices(quint32 seed, int rows, const ResultTable& organizations)
{
    DemoRandom random(seed, 5);
    DemoTableBuilder b;
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"FV.ID"_s);
    const int number = b.column(u"Cislo"_s, TFieldType::ftString, u"Číslo"_s, u"FV.Cislo"_s, 13);
    const int customer = b.column(u"Odberatel"_s, TFieldType::ftString, u"Odběratel"_s, u"F.Nazev"_s, 35);
    const int ico = b.column(u"ICO"_s, TFieldType::ftString, u"IČO"_s, u"F.ICO"_s, 8);
    const int issued = b.column(u"DatumVystaveni"_s, TFieldType::ftDate, u"Vystaveno"_s, u"FV.DatumVystaveni"_s, 10, DateFormat);
    const int due = b.column(u"DatumSplatnosti"_s, TFieldType::ftDate, u"Splatnost"_s, u"FV.DatumSplatnosti"_s, 10, DateFormat);
    const int base = b.column(u"Zaklad"_s, TFieldType::ftCurrency, u"Základ"_s, u"FV.ZakladDane"_s, 13, MoneyFormat);
    const int vat = b.column(u"DPH"_s, TFieldType::ftCurrency, u"DPH"_s, u"FV.CastkaDPH"_s, 12, MoneyFormat);
    const int total = b.column(u"Celkem"_s, TFieldType::ftCurrency, u"Celkem"_s, u"FV.Celkem"_s, 14, MoneyFormat);
    const int currency = b.column(u"Mena"_s, TFieldType::ftString, u"Měna"_s, u"FV.Mena"_s, 3);
    const int paid = b.column(u"Uhrazeno"_s, TFieldType::ftBoolean, u"Uhrazeno"_s, u"FV.Uhrazeno"_s, 3);
    const int state = b.column(u"Stav"_s, TFieldType::ftString, u"Stav"_s, u"FV.Stav"_s, 14, {}, 1);
    // Rows store only the one-letter codes from states[]. Index looks each stored text up in the
    // field's valueMap, so searches can match the readable captions.
    b.conversion(state, {{u"V"_s, u"Vystavená"_s}, {u"O"_s, u"Odeslaná"_s}, {u"U"_s, u"Uhrazená"_s},
                         {u"S"_s, u"Po splatnosti"_s}, {u"X"_s, u"Stornovaná"_s}});
    const int author = b.column(u"Vystavil"_s, TFieldType::ftString, u"Vystavil"_s, u"FV.Vystavil"_s, 20);
    const int orgId = b.hidden(u"IDOrganizace"_s, TFieldType::ftInteger, u"FV.IDFirmy"_s);

    // A handful of clerks issue every invoice.
    std::vector<QString> clerks;
    // The six clerk names are drawn before any row, so they use the first values of the random
    // sequence.
    for (int i = 0; i < 6; ++i)
        clerks.push_back(DemoNames::RandomPerson(random).fullName());

    const QDate today = DemoErpData::referenceDate();
    const int orgName = organizations.FieldByName(u"Nazev");
    const int orgIco = organizations.FieldByName(u"ICO");
    const int orgKey = organizations.FieldByName(u"ID");
    const QString czk = u"CZK"_s;
    const QString eur = u"EUR"_s;
    const QString states[] = {u"V"_s, u"O"_s, u"U"_s, u"S"_s, u"X"_s};
    auto table = b.make(rows);
    // Invoices are numbered by day, oldest first, about 20 a day going back from the reference date.
    const int span = std::max(1, rows / 20);
    for (int row = 0; row < rows; ++row) {
        table->appendRow();
        const int org = random.below(organizations.RecordCount());
        // The day rises with the row index because of integer division. With rows=200 and span=10,
        // row 0 falls 10 days back and row 199 falls at -10 + 1990/200 = -1. Numbering by row
        // therefore follows date order.
        const QDate day = today.addDays(-span + row * span / std::max(1, rows));
        // 14 is listed twice, so it holds two of the four entries.
        const QDate dueDay = day.addDays(random.pick(std::vector<int>{14, 14, 21, 30}));
        // A whole amount between 500 and 400000 plus a fraction of 0.00–0.99.
        const double net = Round2(double(random.between(500, 400'000)) + random.between(0, 99) / 100.0);
        // VAT is a flat 21%, for example 1000.10 → 210.021 → 210.02.
        const double tax = Round2(net * 0.21);
        const bool cancelled = random.chance(2);
        // Cancelled invoices are never settled. Invoices due more than 40 days ago are settled
        // unless chance(3) hits, and newer ones are settled only when chance(45) hits.
        const bool settled = !cancelled && (dueDay < today.addDays(-40) ? !random.chance(3) : random.chance(45));
        // Indexes into states[]: 4 is X (cancelled), 2 is U (settled), 3 is S (unpaid and due
        // before today), and otherwise V or O is chosen by chance(50).
        int stateIndex = 4;
        if (!cancelled)
            stateIndex = settled ? 2 : (dueDay < today ? 3 : (random.chance(50) ? 0 : 1));
        table->setValue(row, id, qint64(100000 + row));
        // The sequence is row+1 padded to five digits, so row 41 gives FV-<year>-00042.
        table->setValue(row, number, u"FV-%1-%2"_s.arg(day.year()).arg(row + 1, 5, 10, QLatin1Char('0')));
        table->setValue(row, customer, organizations.PlainText(org, orgName));
        table->setValue(row, ico, organizations.PlainText(org, orgIco));
        table->setValue(row, issued, TDateTime::fromQDate(day));
        table->setValue(row, due, TDateTime::fromQDate(dueDay));
        table->setValue(row, base, net);
        table->setValue(row, vat, tax);
        table->setValue(row, total, Round2(net + tax));
        // Only the label changes; the amounts are the same for CZK and EUR rows.
        table->setValue(row, currency, random.chance(8) ? eur : czk);
        table->setValue(row, paid, settled);
        table->setValue(row, state, states[stateIndex]);
        table->setValue(row, author, clerks[std::size_t(random.below(int(clerks.size())))]);
        // std::get throws std::bad_variant_access if the organization's ID value is not held as
        // qint64.
        table->setValue(row, orgId, std::get<qint64>(organizations.value(org, orgKey)));
    }
    // Index then fills the search keys, sort keys and row texts for this table.
    DemoBrowse browse{u"29"_s, u"Faktury vydané"_s, u"FakturyVydane"_s, 29, table, {}, {}, {}};
    Index(browse);
    return browse;
}

// Picture pools may be empty; rows then get no scan.
DemoBrowse ReceivedInvoices(quint32 seed, const ResultTable& organizations, const DemoPictures& pictures)
{
    DemoRandom random(seed, 6);
    DemoTableBuilder b;
    const int id = b.hidden(u"ID"_s, TFieldType::ftInteger, u"FP.ID"_s);
    const int number = b.column(u"Cislo"_s, TFieldType::ftString, u"Číslo dokladu"_s, u"FP.Cislo"_s, 13);
    const int supplier = b.column(u"Dodavatel"_s, TFieldType::ftString, u"Dodavatel"_s, u"F.Nazev"_s, 35);
    const int symbol = b.column(u"VarSymbol"_s, TFieldType::ftString, u"Var. symbol"_s, u"FP.VarSymbol"_s, 10);
    const int received = b.column(u"DatumPrijeti"_s, TFieldType::ftDate, u"Přijato"_s, u"FP.DatumPrijeti"_s, 10, DateFormat);
    const int due = b.column(u"DatumSplatnosti"_s, TFieldType::ftDate, u"Splatnost"_s, u"FP.DatumSplatnosti"_s, 10, DateFormat);
    const int total = b.column(u"Celkem"_s, TFieldType::ftCurrency, u"Celkem"_s, u"FP.Celkem"_s, 14, MoneyFormat);
    const int paid = b.column(u"Uhrazeno"_s, TFieldType::ftBoolean, u"Uhrazeno"_s, u"FP.Uhrazeno"_s, 3);
    const int scan = b.column(u"Sken"_s, TFieldType::ftBlob, u"Sken dokladu"_s, u"FP.Sken"_s, 10);
    const int note = b.column(u"Poznamka"_s, TFieldType::ftMemo, u"Poznámka"_s, u"FP.Poznamka"_s, 40);

    const QDate today = DemoErpData::referenceDate();
    const int orgName = organizations.FieldByName(u"Nazev");
    auto table = b.make(ReceivedCount);
    for (int row = 0; row < ReceivedCount; ++row) {
        table->appendRow();
        // Dates are random within the last 240 days, so unlike issued invoices the numbering does
        // not follow date order.
        const QDate day = today.addDays(-random.between(0, 240));
        const QDate dueDay = day.addDays(random.pick(std::vector<int>{10, 14, 30}));
        table->setValue(row, id, qint64(60000 + row));
        // Four-digit padding is enough for ReceivedCount rows.
        table->setValue(row, number, u"FP-%1-%2"_s.arg(day.year()).arg(row + 1, 4, 10, QLatin1Char('0')));
        table->setValue(row, supplier, organizations.PlainText(random.below(organizations.RecordCount()), orgName));
        table->setValue(row, symbol, QString::number(random.between(10'000'000, 99'999'999)));
        table->setValue(row, received, TDateTime::fromQDate(day));
        table->setValue(row, due, TDateTime::fromQDate(dueDay));
        // Only a gross total is stored: a whole amount from 300 to 180000 times 1.21, rounded to
        // cents.
        table->setValue(row, total, Round2(double(random.between(300, 180'000)) * 1.21));
        // Overdue invoices are mostly paid (unless chance(12) hits), and not-yet-due ones are paid
        // only when chance(30) hits.
        table->setValue(row, paid, dueDay < today ? !random.chance(12) : random.chance(30));
        if (random.chance(55)) {
            // chance(75) is drawn before the pool is checked, so the random sequence advances the
            // same way whether or not a pool is empty.
            const auto& pool = random.chance(75) ? pictures.pdf : pictures.jpeg;
            // row % pool.size() cycles through the pool, so pictures repeat once rows outnumber
            // them.
            if (!pool.empty())
                table->setValue(row, scan, pool[std::size_t(row) % pool.size()]);
        }
        // The memo holds two lines with a cost centre number from 100 to 140.
        if (random.chance(30))
            table->setValue(row, note, u"Zkontrolováno proti objednávce.\nPřeúčtovat na středisko %1."_s.arg(random.between(100, 140)));
    }
    DemoBrowse browse{u"134"_s, u"Faktury přijaté"_s, u"FakturyPrijate"_s, 134, table, {}, {}, {}};
    Index(browse);
    return browse;
}

} // namespace DemoBrowses
