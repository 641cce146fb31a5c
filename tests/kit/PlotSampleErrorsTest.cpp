// A plot data sample's azimuth and elevation errors read back exactly as the
// record layer reads any decimal, whatever their digits.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "kit/response/PlotSampleErrors.h"
#include "text/reading/FieldValue.h"

namespace probe {
namespace {

PlotSample sampleOf(const char* azimuth, const char* elevation) {
  PlotSample sample;
  char text[PlotSample::numbersWidth + 1];
  std::snprintf(text, sizeof text, "%10.3f%12s%12s%12.5f", 43200.048, azimuth, elevation, 1.0);
  std::copy_n(text, PlotSample::numbersWidth, sample.numbers.data());
  sample.timeMs = 43200048;
  return sample;
}

TEST(PlotSampleErrors, ExactlyAsTheDecimalReads) {
  std::vector<std::string> fields{"0.00000",     "-0.00001", "12.34567", "-5399.56360", "0.10000",
                                  "99999.99999", "-1.00000", "1e3",      "  -0.5",      "7"};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-99999, 99999);
  for (int i = 0; i < 2000; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", any(random) / (i % 7 == 0 ? 1000 : 1));
    fields.push_back(text);
  }
  for (const std::string& field : fields) {
    const std::optional<StepSample> errors = errorsOf(sampleOf(field.c_str(), "-0.20000"));
    const std::string trimmed = field.substr(field.find_first_not_of(' '));
    ASSERT_TRUE(errors.has_value()) << field;
    EXPECT_EQ(errors->azimuth, *realIn(trimmed)) << field;
    EXPECT_EQ(errors->elevation, -0.2);
    EXPECT_EQ(errors->ms, 43200048);
  }
  // Asterisks of a value too wide for its field: no errors.
  EXPECT_FALSE(errorsOf(sampleOf("************", "0.00000")).has_value());
  EXPECT_FALSE(errorsOf(sampleOf("0.00000", "************")).has_value());
}

}  // namespace
}  // namespace probe
