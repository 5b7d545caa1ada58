#pragma once

#include "FuzzTarget.h"
#include "protocol/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Shared by every fuzz target: how an input becomes a padded JSON text, and how a broken property is
// reported. A decoder may reject an input only with a KorvexError; each target catches that and nothing else,
// so any other exception escaping is a finding, as is a failed FuzzRequire.

// The raw input as text.
[[nodiscard]] inline std::string_view FuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The input copied into a padded buffer of its own, as an answer arrives from a transport.
[[nodiscard]] inline JsonText FuzzJson(const std::uint8_t* data, std::size_t size)
{
    return JsonText::copyOf(FuzzBytes(data, size));
}

// Prints what broke (and the text involved, shortened) and aborts, so the fuzzer saves the input.
[[noreturn]] void FuzzFail(std::string_view what, std::string_view detail = {});

inline void FuzzRequire(bool holds, std::string_view what, std::string_view detail = {})
{
    if (!holds)
        FuzzFail(what, detail);
}
