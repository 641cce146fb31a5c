#include "kit/response/PlotSampleErrors.h"

#include "output/PlotLine.h"
#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

// A field as the plot data writes it, "-12.34567": its whole hundred-
// thousandths over 100000 is the value itself, as a division of two exact
// numbers is rounded once; none for any other form.
std::optional<double> fixedFive(std::string_view field) {
  const bool negative = !field.empty() && field.front() == '-';
  if (negative) field.remove_prefix(1);
  if (field.size() < 7 || field.size() > 16 || field[field.size() - 6] != '.') {
    return std::nullopt;
  }
  long long units = 0;
  for (const char c : field) {
    if (c == '.') continue;
    if (c < '0' || c > '9') return std::nullopt;
    units = units * 10 + (c - '0');
  }
  const double value = static_cast<double>(units) / 100000;
  return negative ? -value : value;
}

std::optional<double> valueAt(std::string_view numbers, std::size_t start) {
  const std::string_view field = trimLeft(numbers.substr(start, plotLine::errorWidth));
  if (const std::optional<double> value = fixedFive(field)) return value;
  return realIn(field);
}

}  // namespace

std::optional<StepSample> errorsOf(const PlotSample& sample) {
  const std::optional<double> azimuth = valueAt(sample.numbersText(), plotLine::azimuthErrorStart);
  const std::optional<double> elevation =
      valueAt(sample.numbersText(), plotLine::elevationErrorStart);
  if (!azimuth || !elevation) return std::nullopt;
  return StepSample{sample.timeMs, *azimuth, *elevation};
}

}  // namespace probe
