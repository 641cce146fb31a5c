// summary.csv fields as RFC 4180 has them: a name with commas, quotes or
// line ends comes back whole from any CSV reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/writing/CsvField.h"

namespace probe {
namespace {

TEST(csvField, QuotesOnlyWhatNeedsQuoting) {
  const std::pair<std::string, std::string> cases[] = {
      {"night 1.dat", "night 1.dat"},
      {"", ""},
      {"NaN", "NaN"},
      {"a,b.dat", "\"a,b.dat\""},
      {"say \"hi\".dat", "\"say \"\"hi\"\".dat\""},
      {"two\nlines.dat", "\"two\nlines.dat\""},
      {"cr\r.dat", "\"cr\r.dat\""},
      {"\"", "\"\"\"\""},
      {"$x `id` ;'", "$x `id` ;'"},
  };
  for (const auto& [field, written] : cases) EXPECT_EQ(csvField(field), written) << field;
}

// A record: its fields quoted as above, between commas, ended by CR LF; an
// empty field stays empty, also at either end.
TEST(csvRecord, JoinsQuotedFieldsAndEndsWithCrLf) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"a", "b"}, "a,b\r\n"},
      {{"", "x", ""}, ",x,\r\n"},
      {{"a,b", "say \"hi\""}, "\"a,b\",\"say \"\"hi\"\"\"\r\n"},
      {{"one"}, "one\r\n"},
  };
  for (const auto& [fields, written] : cases) EXPECT_EQ(csvRecord(fields), written) << written;
}

}  // namespace
}  // namespace probe
