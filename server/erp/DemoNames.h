#pragma once

#include "erp/DemoRandom.h"

#include <QString>

#include <vector>

// Czech names, places and companies the demo data is made of, and the derived forms (e-mail addresses, web
// addresses, phone numbers, company numbers) written as a Czech ERP holds them.
namespace DemoNames {

struct Person
{
    QString firstName;
    QString lastName;
    bool female = false;
    [[nodiscard]] QString fullName() const { return lastName + QLatin1Char(' ') + firstName; }
};

struct Place
{
    QString city;
    QString postCode;
    bool slovak = false;
};

[[nodiscard]] Person RandomPerson(DemoRandom& random);
[[nodiscard]] Place RandomPlace(DemoRandom& random);
[[nodiscard]] QString RandomStreet(DemoRandom& random);
// A company name with its legal form ("Pekárna Horák s.r.o.").
[[nodiscard]] QString CompanyName(DemoRandom& random);
// An eight-digit company number with a valid check digit.
[[nodiscard]] QString CompanyNumber(DemoRandom& random);
// "+420 602 123 456", "+421 905 123 456" or the local "602 123 456".
[[nodiscard]] QString PhoneNumber(DemoRandom& random, bool slovak, bool mobile);
// The text without diacritics, in lower case, spaces and punctuation dropped: "Řezníček" -> "reznicek".
[[nodiscard]] QString AsciiSlug(const QString& text);
// The text in lower case and without diacritics, for matching and sorting.
[[nodiscard]] QString SearchKey(const QString& text);
[[nodiscard]] const std::vector<QString>& JobTitles();
[[nodiscard]] const std::vector<QString>& Goods();

} // namespace DemoNames
