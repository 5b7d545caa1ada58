#pragma once

#include <string>

// Generated browse answers of the size the server sends for large agendas: 20 columns of mixed kinds
// (integers, numbers with a decimal comma and with a decimal point, Czech and US dates and date-times,
// Booleans, Czech texts written with \u escapes) and about one null in twenty cells. The same row count
// always gives the same bytes; 20,000 rows make about 60 MB.

// The table object of a browse: {"table":{...}}.
[[nodiscard]] std::string MakeBrowseTable(int rows);
// The whole answer of "GetBrowse" in the server's reflection format, the table inside it.
[[nodiscard]] std::string MakeBrowseAnswer(int rows);
// The REST reply body that carries that answer: {"result":[answer]}.
[[nodiscard]] std::string MakeBrowseReply(int rows);
