#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace probe {

// The columns of a CSV table are defined once, for its writer and its
// readers alike, as a struct that holds an enumeration of the columns, in
// the file's order, and their names for the header row:
//
//   struct SpectrumColumn {
//     enum Column : std::size_t { frequency, azimuth };
//     static constexpr auto names = csvColumnNames<Column>({
//         {frequency, "frequency_hz"},
//         {azimuth, "azimuth_psd_arcsec2_per_hz"},
//     });
//   };
//
// A row (CsvRow) is then filled and read by the enumeration, never by a
// name that could miss. A column is added by adding its value and its name,
// side by side; a table whose columns follow another table's (the batch's
// switches.csv after its own two) joins both: CsvRow<Own, Other>.

// A column beside its name.
template <typename Column>
struct CsvColumnName {
  Column column;
  std::string_view name;
};

// The names of the columns by their enumeration's values. Names listed out
// of the enumeration's order, an empty name or a name given twice do not
// compile.
template <typename Column, std::size_t N>
consteval std::array<std::string_view, N> csvColumnNames(
    const CsvColumnName<Column> (&columns)[N]) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(columns[i].column) != i)
      throw "the columns are not listed in their enumeration's order";
    if (columns[i].name.empty()) throw "a column without a name";
    for (std::size_t j = 0; j < i; ++j) {
      if (names[j] == columns[i].name) throw "two columns of the same name";
    }
    names[i] = columns[i].name;
  }
  return names;
}

// A struct that defines columns as above.
template <typename Table>
concept CsvColumns = requires {
  typename Table::Column;
  Table::names.size();
};

}  // namespace probe
