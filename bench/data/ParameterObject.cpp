/*
 * Builds a compact JSON array of Czech records until the text reaches the requested size, using a
 * fixed seed. Each record takes company and phrase indices from SeededRandom and writes them
 * through AppendPlain.
 */
#include "ParameterObject.h"

#include "CzechTexts.h"
#include "SeededRandom.h"

#include <string_view>

std::string MakeParameterObject(std::size_t bytes)
{
    SeededRandom random(0xC0FFEEu);
    std::string out;
    out.reserve(bytes + 1024);
    out += R"({"Version":"1.0","Agenda":"FakturyVydane","Polozky":[)";
    // The size is checked only between records, so the result overshoots by up to one record plus
    // "]}". A `bytes` no larger than the header gives an empty array.
    for (int record = 0; out.size() < bytes; ++record) {
        if (record > 0)
            out.push_back(',');
        out += R"({"Radek":")";
        out += std::to_string(record + 1);
        out += R"(","Firma":")";
        CzechTexts::AppendPlain(out, CzechTexts::CompanyName(random.between(0, 9)));
        out += R"(","Text":")";
        CzechTexts::AppendPlain(out, CzechTexts::Phrase(random.between(0, 15)));
        out += R"(","Poznamka":")";
        CzechTexts::AppendPlain(out, CzechTexts::Phrase(random.between(0, 15)));
        // An escaped line break joins two phrases in Poznamka.
        out += "\\n";
        CzechTexts::AppendPlain(out, CzechTexts::Phrase(random.between(0, 15)));
        out += R"(","Soubor":"\\server\\doklady/2017/)";
        out += std::to_string(random.between(1, 99999));
        out += R"(.pdf"})";
    }
    out += "]}";
    return out;
}
