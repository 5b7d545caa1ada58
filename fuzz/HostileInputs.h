#pragma once

#include <string>
#include <vector>

// Inputs too large or too regular to keep as seed files, built when the corpus is replayed: deep nesting,
// a browse whose header promises 300 million rows and then ends, lone surrogate escapes, Base64 with stray
// characters. Every decoder must reject them with a KorvexError or read them, in little time and memory.
struct HostileInput
{
    std::string name;
    std::string bytes;
};

[[nodiscard]] std::vector<HostileInput> MakeHostileInputs();
