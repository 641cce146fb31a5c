// Free-form reads from a text field: the first byte chooses the kinds of up
// to eight items (one bit per item, set for a real), the second how many
// items and how long a value its digest keeps as written; the rest is the
// field. The same field with blanks after it must read the same, and so must
// the field's digest, taken in pieces.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "ReadUnderTest.h"
#include "text/reading/ListDigest.h"

using namespace probe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned kindBits = data[0];
  const std::size_t count = 1 + data[1] % 8;
  const std::string_view field(reinterpret_cast<const char*>(data + 2), size - 2);

  std::vector<ReadItem::Kind> kinds;
  for (std::size_t i = 0; i < count; ++i) {
    kinds.push_back((kindBits >> i & 1) != 0 ? ReadItem::Kind::real : ReadItem::Kind::integer);
  }
  fuzzing::ReadUnderTest read(kinds);
  const ReadOutcome outcome = read.read(field);
  read.checkConsistency(outcome);
  read.checkPlainValues(field, outcome);

  // Trailing blanks change nothing, but they let the last values take the
  // reader's quick path, which needs room after a value.
  fuzzing::ReadUnderTest padded(kinds);
  const ReadOutcome second = padded.read(std::string(field) + std::string(24, ' '));
  FUZZ_CHECK(second.status == outcome.status && second.item == outcome.item &&
                 second.reason == outcome.reason,
             "trailing blanks changed the outcome");
  FUZZ_CHECK(padded.sameAs(read), "trailing blanks changed the values");

  // Short values kept as written or not, whatever the field's length.
  ListDigest digest(count, data[1] >> 3);
  const std::size_t piece = 1 + size % 13;
  for (std::size_t at = 0; at < field.size() && !digest.complete(); at += piece) {
    digest.add(field.substr(at, piece));
  }
  fuzzing::ReadUnderTest digested(kinds);
  const ReadOutcome third = digested.read(digest.text());
  FUZZ_CHECK(third.status == outcome.status && third.item == outcome.item,
             "the digest |%.*s| read differently", static_cast<int>(digest.text().size()),
             digest.text().data());
  FUZZ_CHECK(digested.sameAs(read), "the digest gave other values");
  return 0;
}
