#pragma once

#include <cstddef>
#include <string>

// A parameter object of about `bytes` bytes in compact UTF-8 JSON, the kind a client sends before escaping:
// an array of records with Czech texts, paths with "/", quotes and line breaks. The same size gives the same
// bytes.
[[nodiscard]] std::string MakeParameterObject(std::size_t bytes);
