#include "kit/response/PlotSampleErrors.h"

#include "text/reading/FieldValue.h"

namespace probe {
namespace {

// The errors' places among the plot data's columns "(f10.3,3f12.5".
constexpr std::size_t azimuthStart = 10;
constexpr std::size_t elevationStart = 10 + 12;
constexpr std::size_t errorWidth = 12;

std::optional<double> valueAt(std::string_view numbers, std::size_t start) {
  std::string_view field = numbers.substr(start, errorWidth);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  return realIn(field);
}

}  // namespace

std::optional<StepSample> errorsOf(const PlotSample& sample) {
  const std::optional<double> azimuth = valueAt(sample.numbersText(), azimuthStart);
  const std::optional<double> elevation = valueAt(sample.numbersText(), elevationStart);
  if (!azimuth || !elevation) return std::nullopt;
  return StepSample{sample.timeMs, *azimuth, *elevation};
}

}  // namespace probe
