/*
 * Stores a BatchPlan as a flat run of text fields and reads it back, and builds the strings that
 * tell whether an earlier run still matches. The fields carry no names, so writePlan and readPlan
 * must handle them in exactly the same order, with a count ahead of each list. A change of layout
 * needs a new planHeading, since the reader compares that first and refuses a plan with another
 * one.
 */
#include "batch/plan/BatchPlan.h"

#include <optional>
#include <string_view>

#include "text/reading/CountIn.h"
#include "kit/settling/SettlingBand.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/files/Fnv1a.h"
#include "text/files/ReadFile.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

constexpr std::string_view planHeading = "pointingProbeBatch plan 5";

// More than any archive holds; a damaged count cannot make a reader loop.
constexpr std::size_t largestCount = 999999999;

// Ends every field with a NUL, the last and empty ones included: "ab" and the count 3 become ab,
// NUL, 3, NUL. A field must not contain a NUL itself, or the reader would split it in two.
class FieldWriter {
 public:
  void add(std::string_view field) {
    text_ += field;
    text_ += '\0';
  }
  void add(std::size_t count) { add(std::to_string(count)); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class FieldReader {
 public:
  FieldReader(std::string text, const std::filesystem::path& file)
      : text_(std::move(text)), file_(file) {}

  std::string next() {
    const std::size_t end = text_.find('\0', at_);
    // Each field needs its terminator, so a file cut off in the middle of a field is refused
    // instead of yielding a shortened name. An empty field is valid.
    if (end == std::string::npos) fail();
    std::string field = text_.substr(at_, end - at_);
    at_ = end + 1;
    return field;
  }
  std::size_t nextCount() {
    const std::optional<std::size_t> count = countIn(next(), largestCount);
    if (!count) fail();
    return *count;
  }
  bool atEnd() const { return at_ == text_.size(); }
  [[noreturn]] void fail() const { throw CommandError(file_.string() + ": not a batch plan"); }

 private:
  std::string text_;
  std::filesystem::path file_;
  std::size_t at_ = 0;
};

}  // namespace

void writePlan(const std::filesystem::path& file, const BatchPlan& plan) {
  FieldWriter out;
  out.add(planHeading);
  out.add(plan.figures ? "figures" : "no figures");
  out.add(plainDecimal(plan.band));
  // Written as whole milliseconds, so the default timeout becomes 60000.
  out.add(static_cast<std::size_t>(plan.logTimeout.count()));
  out.add(plan.programWords.size());
  for (const std::string& word : plan.programWords) out.add(word);
  out.add(plan.program);
  out.add(plan.figuresCommand);
  out.add(plan.programs);
  out.add(plan.logs.size());
  for (const PlannedLog& log : plan.logs) {
    out.add(log.path);
    out.add(log.folder);
    out.add(log.logName);
    out.add(log.shownName);
    out.add(nameOf(log.compression));
  }
  writeFileAtomically(file, out.text());
}

BatchPlan readPlan(const std::filesystem::path& file) {
  std::optional<std::string> text = readFile(file);
  if (!text) throw CommandError(file.string() + ": cannot read the batch plan");
  FieldReader in(std::move(*text), file);
  if (in.next() != planHeading) in.fail();
  BatchPlan plan;
  const std::string figures = in.next();
  // Accepts just the two words that writePlan uses, so a damaged field is not read as "no
  // figures".
  if (figures != "figures" && figures != "no figures") in.fail();
  plan.figures = figures == "figures";
  const std::optional<double> band = settlingBandIn(in.next());
  if (!band) in.fail();
  plan.band = *band;
  plan.logTimeout = std::chrono::milliseconds(in.nextCount());
  for (std::size_t words = in.nextCount(); words > 0; --words)
    plan.programWords.push_back(in.next());
  plan.program = in.next();
  plan.figuresCommand = in.next();
  plan.programs = in.next();
  for (std::size_t logs = in.nextCount(); logs > 0; --logs) {
    PlannedLog& log = plan.logs.emplace_back();
    log.path = in.next();
    log.folder = in.next();
    log.logName = in.next();
    log.shownName = in.next();
    log.compression = compressionNamed(in.next());
  }
  // Anything left after the last counted log means that the counts and the content disagree.
  if (!in.atEnd()) in.fail();
  return plan;
}

// The words -a and -b without figures give "program words: -a -b; band " and the band. Changing
// this wording changes the settings of every log, so runs completed under the old text no longer
// match.
std::string settingsOf(const BatchPlan& plan, const PlannedLog& log) {
  std::string settings = "program words:";
  for (const std::string& word : plan.programWords) settings += " " + word;
  // The name may hold any byte; the marker's line holds its hash.
  if (plan.figures) settings += "; figures titled " + hexDigits(fnv1aOf(log.shownName), 16);
  settings += "; band " + plainDecimal(plan.band);
  return settings;
}

std::string programsIdentity(const std::string& program, const std::string& figuresCommand,
                             const std::string& batch) {
  std::string identity;
  // The hashes are joined in this fixed order without labels. An empty path, as for the figures
  // command without figures, is skipped: two programs give 16 + 1 + 16 = 33 characters, three give
  // 50.
  for (const std::string& file : {program, figuresCommand, batch}) {
    if (file.empty()) continue;
    const std::optional<std::uint64_t> hash = fnv1aOfFile(file);
    if (!hash) throw CommandError(file + ": cannot be read");
    if (!identity.empty()) identity += ' ';
    identity += hexDigits(*hash, 16);
  }
  return identity;
}

}  // namespace probe
