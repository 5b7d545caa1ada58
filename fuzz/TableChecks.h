#pragma once

class ResultTable;

// Checks on decoded tables shared by the fuzz targets.

// Whether a decoded table is one the writer can be expected to reproduce: field names unique without regard
// to case, and every value of the kind that its field's own type gives. A row whose cells are out of the
// field order is converted by the type of the position a cell sits at, so it can leave a value of another
// kind in a field (bytes in a numeric field); such input breaks the format's rules and proves nothing on a
// round trip.
[[nodiscard]] bool IsConsistentTable(const ResultTable& table);

// Asks for the display text of every field of the first `rows` rows, as the list and detail screens do;
// display formats come from the input. Leaves the cursor where it ends.
void ShowRows(ResultTable& table, int rows);
