/*
 * Tells how a log is compressed and translates between that, the file suffix and the name in the
 * plan. One table serves the lookups in each direction; a plain log has no entry in it and is
 * handled apart.
 */
#include "kit/unpack/Compression.h"

#include <algorithm>
#include <array>

#include "text/files/CommandError.h"
#include "text/files/ReadFile.h"
#include "text/reading/NoCase.h"

namespace probe {
namespace {

struct Packing {
  Compression compression;
  std::string_view name;       // the command, and the name in the plan
  std::string_view suffix;     // the usual name ending
  std::string_view signature;  // the first bytes of a packed file
};

// The xz signature ends in a zero byte, so its length of 6 is given; measured as a C string it
// would stop after 5 bytes.
constexpr std::array<Packing, 4> packings{{
    {Compression::gzip, "gzip", ".gz", "\x1f\x8b"},
    {Compression::xz, "xz", ".xz", std::string_view("\xfd\x37\x7a\x58\x5a\x00", 6)},
    {Compression::zstd, "zstd", ".zst", "\x28\xb5\x2f\xfd"},
    {Compression::bzip2, "bzip2", ".bz2", "BZh"},
}};

// Gives null for Compression::none, which suffixOf() turns into an empty suffix and nameOf() into
// "plain".
const Packing* packingOf(Compression compression) {
  for (const Packing& p : packings) {
    if (p.compression == compression) return &p;
  }
  return nullptr;
}

}  // namespace

Compression compressionOf(const std::filesystem::path& log) {
  const std::string name = log.filename().string();
  for (const Packing& p : packings) {
    if (endsWithNoCase(name, p.suffix)) return p.compression;
  }
  // Reached only when no suffix matched. Eight bytes cover the longest signature, the six of xz,
  // and a file shorter than a signature cannot match it.
  const std::string start = readFile(log, 8).value_or("");
  for (const Packing& p : packings) {
    if (start.starts_with(p.signature)) return p.compression;
  }
  return Compression::none;
}

std::string_view suffixOf(Compression compression) {
  const Packing* p = packingOf(compression);
  return p == nullptr ? std::string_view() : p->suffix;
}

std::string_view nameOf(Compression compression) {
  const Packing* p = packingOf(compression);
  return p == nullptr ? std::string_view("plain") : p->name;
}

Compression compressionNamed(std::string_view name) {
  if (name == "plain") return Compression::none;
  for (const Packing& p : packings) {
    if (p.name == name) return p.compression;
  }
  throw CommandError("unknown compression in the plan: " + std::string(name));
}

}  // namespace probe
