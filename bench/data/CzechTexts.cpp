#include "CzechTexts.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::string_view, 16> Phrases = {
    "Příliš žluťoučký kůň úpěl ďábelské ódy",
    "Faktura za služby – říjen",
    "Dodávka zboží dle objednávky č. 2017/118",
    "Účetní období uzavřeno",
    "Servisní prohlídka vozidla 1A2 3456",
    "Nájemné kanceláří Brno, Údolní 53",
    "Oprava střechy skladu v Třebíči",
    "Školení zaměstnanců BOZP",
    "Čištění odpadních jímek",
    "Pronájem techniky – červenec",
    "Projekt \"Jaro\" – zálohová platba",
    "Žádost o dobropis k faktuře",
    "Ořechová 12, 602 00 Brno",
    "Úhrada přeplatku za energie",
    "Věcné břemeno – geometrický plán",
    "Přeúčtování nákladů na ubytování",
};

constexpr std::array<std::string_view, 10> Companies = {
    "Stavby Hořice s.r.o.",
    "Řezníček a syn",
    "Žatecký chmel a.s.",
    "Lékárna U Zlatého lva",
    "Dřevozpracující družstvo Lesná",
    "Údržba zeleně Plzeň",
    "Kovošrot Ústí nad Labem",
    "Pekárna Čermák & spol.",
    "Šťastný dům, v.o.s.",
    "Elektro Ďurica",
};

constexpr char HexDigits[] = "0123456789ABCDEF";

void appendUnit(std::string& out, std::uint32_t unit)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(HexDigits[(unit >> shift) & 0xF]);
}

// Escapes that JSON requires for characters below 128; false when the character needs none.
bool appendAsciiEscape(std::string& out, unsigned char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return true;
    case '\\':
        out += "\\\\";
        return true;
    case '\n':
        out += "\\n";
        return true;
    case '\r':
        out += "\\r";
        return true;
    case '\t':
        out += "\\t";
        return true;
    default:
        if (c < 0x20) {
            appendUnit(out, c);
            return true;
        }
        return false;
    }
}

} // namespace

namespace CzechTexts {

std::string_view Phrase(int index)
{
    // The index is converted to size_t before the modulo, so a negative index still lands inside
    // the table: -1 becomes the largest size_t, which modulo 16 is 15.
    return Phrases[std::size_t(index) % Phrases.size()];
}

std::string_view CompanyName(int index)
{
    return Companies[std::size_t(index) % Companies.size()];
}

void AppendEscaped(std::string& out, std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (!appendAsciiEscape(out, c))
                out.push_back(char(c));
            ++i;
            continue;
        }
        // The phrases are well-formed UTF-8 of two to four bytes.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        // The mask keeps the payload bits of the lead byte: 0x7F >> 2 = 0x1F for two bytes, 0x0F
        // for three and 0x07 for four. For "ř" (C5 99): 0xC5 & 0x1F = 0x05, then (0x05 << 6) |
        // (0x99 & 0x3F) = 0x159.
        std::uint32_t codePoint = c & (0x7Fu >> length);
        for (int k = 1; k < length; ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3Fu);
        i += std::size_t(length);
        // Code points above the basic plane become two units, as with U+1F600: 0xF600 after the
        // subtraction, high unit 0xD800 + 0x3D = 0xD83D, low unit 0xDC00 + 0x200 = 0xDE00.
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            appendUnit(out, 0xD800 + (codePoint >> 10));
            appendUnit(out, 0xDC00 + (codePoint & 0x3FF));
        } else {
            appendUnit(out, codePoint);
        }
    }
}

// Works byte by byte, so multi-byte UTF-8 passes through untouched; only ASCII bytes can take an
// escape.
void AppendPlain(std::string& out, std::string_view utf8)
{
    for (const char ch : utf8) {
        if (!appendAsciiEscape(out, static_cast<unsigned char>(ch)))
            out.push_back(ch);
    }
}

} // namespace CzechTexts
