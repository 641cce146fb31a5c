/*
 * Checks how one switch is measured, from waiting for the antenna to settle, through the stay-put
 * check, to the scatter window and the verdict. Each test builds a log of samples after a switch
 * at time 0, runs it through measure() and compares the recorded events and the totals. Where a
 * limit or a phase bound matters, offsets() places samples at exact times with exact errors;
 * hold() and jitter() fill in the regular 0.048 s samples around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/RecordingSink.h"
#include "analysis/SampleList.h"
#include "analysis/SettlingTests.h"

namespace probe::testkit {
namespace {

constexpr double az = 100.0;
constexpr double el = 46.5;

struct Measured {
  RecordingSink sink;
  RunTotals totals;
  bool ended = false;
};

// The reference record stands for the switch sample, at time 0, so that a
// sample's time is also its time after the switch.
Measured measure(SampleList log, const AntennaTiming& timing = mainTiming) {
  Measured m;
  PositionSample current;
  log.readReference(current);
  // The sink and the totals are filled in place, so m has to exist before the tests object and is
  // returned after the run. The log is this function's own copy: reading it does not move the
  // cursor of the caller's list.
  SettlingTests tests(log, m.sink, m.totals, timing);
  m.ended = tests.measure(1, current.timeOfDay, current);
  return m;
}

SampleList afterSwitch() { return SampleList(0.0, az, el); }

// The largest double under a positive x, for a sample that misses a bound by the smallest possible
// step.
double below(double x) { return std::nextafter(x, 0.0); }

TEST(SettlingTests, EveryPhaseEndsWithTheFirstSampleAtItsBound) {
  struct Case {
    const char* name;
    AntennaTiming timing;
    std::vector<double> times;
    const char* outline;
  };
  // A sample that reaches a bound still carries the label of the phase it ends, and the next
  // sample gets the new one. With times just under 1.5, 1.5, 2.0 and 4.0 the first two are wait,
  // 2.0 is stay and 4.0 is window. The window bound is 4.0 less 0.0480000004172325, the same
  // amount that the stay-put reports further down add to 1.5. In the last two cases a sample on
  // that bound leaves 5.0 unread, while one just below it needs 5.0 to close the window.
  const Case cases[] = {
      {"settle time",
       mainTiming,
       {below(1.5), 1.5, 2.0, 4.0},
       "wait*2 settle stay window rms verdict1(y,y)"},
      {"compact settle time",
       compactTiming,
       {below(1.7999999523162842), 1.7999999523162842, 2.299999952316284, 5.0},
       "wait*2 settle stay window rms verdict1(y,y)"},
      {"end of the stay-put check",
       mainTiming,
       {1.5, below(2.0), 2.0, 4.0},
       "wait settle stay*2 window rms verdict1(y,y)"},
      {"end of the window",
       mainTiming,
       {1.5, 2.0, 3.9519999995827675, 5.0},
       "wait settle stay window rms verdict1(y,y)"},
      {"just before the end of the window",
       mainTiming,
       {1.5, 2.0, below(3.9519999995827675), 5.0},
       "wait settle stay window*2 rms verdict1(y,y)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleList log = afterSwitch();
    for (double t : c.times) log.offsets(t, 0, 0, 0);
    EXPECT_EQ(measure(log, c.timing).sink.outline(), c.outline);
  }
}

TEST(SettlingTests, PeakVerdictFailsOnlyAboveTheLimit) {
  struct Case {
    double settleError;
    bool passed;
    const char* outline;
  };
  // The limit itself still passes. The settle sample also takes part in the stay-put check, so the
  // value just above 3.0 gives a stay-put failure as well as a failed peak verdict, although the
  // samples after it are on target.
  const Case cases[] = {
      {3.0, true, "wait settle stay*11 window*41 rms verdict1(y,y)"},
      {std::nextafter(3.0, 4.0), false,
       "wait settle stay*11 stayfail window*41 rms verdict1(NO,y)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settleError);
    SampleList log = afterSwitch();
    // The settle error is set directly because a value passed through hold() would be converted to
    // degrees and back, and could land on the other side of the limit. Samples follow at 1.5 + n *
    // 0.048 s: the 11th, at 2.028 s, ends the stay-put check, and 41 more close the window.
    const Measured m = measure(log.offsets(1.5, 0, c.settleError, c.settleError).hold(60));
    EXPECT_EQ(m.sink.outline(), c.outline);
    EXPECT_EQ(m.totals.peakFailures, c.passed ? 0 : 1);
    EXPECT_EQ(m.totals.stayPutFailures, c.passed ? 0 : 1);
    // One switch was measured, so the sums hold its values unchanged and can be compared exactly.
    EXPECT_EQ(m.totals.sumSettleError, c.settleError);
    EXPECT_EQ(m.totals.sumSettleErrorSquared, c.settleError * c.settleError);
    EXPECT_EQ(m.totals.sumCommandedAz, az);
    EXPECT_EQ(m.totals.sumCommandedEl, el);
  }
}

TEST(SettlingTests, StayPutReportsTheLastExcessPlusOneInterval) {
  // Settle sample at exactly 1.5 s (index 0), then stay-put samples 1 to 11
  // every 0.048 s; sample 11 at 2.028 s ends the check.
  struct Case {
    const char* name;
    std::vector<int> excess;
    double report;  // 0: none
    double tolerance;
  };
  // An excess at index 4 lies at 1.5 + 4 * 0.048 = 1.692 s and is reported as 1.74 s. The earlier
  // excess at index 0 gives no report of its own. The sample that ends the check still belongs to
  // it, so index 11 counts too. The later cases need a tolerance because their sample times are
  // computed products, while 1.5 is exact.
  const Case cases[] = {
      {"settle sample only", {0}, 1.5480000004172325, 0.0},
      {"a later excess replaces it", {0, 4}, 1.7400000004172325, 1e-12},
      {"the sample ending the check", {11}, 2.0760000004172325, 1e-12},
      {"none", {}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto error = [&](int i) {
      for (int e : c.excess)
        if (e == i) return 5.0;
      return 0.0;
    };
    SampleList log = afterSwitch();
    log.offsets(1.5, 0, error(0), error(0));
    // One hold() call per sample gives each its own error, and the times still run on from 1.5 s
    // as they would in a single call.
    for (int i = 1; i <= 11; ++i) log.hold(1, error(i));
    const Measured m = measure(log.hold(50));
    const auto reports = m.sink.all(Event::Kind::stayPutFailure);
    EXPECT_EQ(m.totals.stayPutFailures, c.report == 0.0 ? 0 : 1);
    ASSERT_EQ(reports.size(), c.report == 0.0 ? 0u : 1u);
    if (!reports.empty()) {
      EXPECT_NEAR(reports[0].values[0], c.report, c.tolerance);
    }
  }
}

TEST(SettlingTests, RmsVerdictFailsAtTheLimit) {
  // A window of two samples with azimuth offsets 0 and 2d has a scatter of
  // exactly d.
  struct Case {
    double d;
    bool passed;
    const char* outline;
  };
  // The first value is 0.6 as a float widened to double, and reaching it already fails, unlike the
  // peak limit, which has to be exceeded. The double 0.6 is slightly smaller and passes.
  const Case cases[] = {
      {0.6000000238418579, false, "wait settle window rms verdict1(y,NO)"},
      {0.6, true, "wait settle window rms verdict1(y,y)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    SampleList log = afterSwitch();
    // The sample at 2.0 s settles, ends the stay-put check and opens the window at once, so no
    // stay label appears. The sample at 4.0 s closes the window and is part of it: the mean of 0
    // and 2d is d, and both lie d away from it.
    const Measured m = measure(log.offsets(2.0, 0, 0, 0).offsets(4.0, 2 * c.d, 0, 2 * c.d));
    EXPECT_EQ(m.sink.outline(), c.outline);
    const auto rms = m.sink.all(Event::Kind::rms);
    ASSERT_EQ(rms.size(), 1u);
    EXPECT_EQ(rms[0].values[0], 2.0);  // the window start
    EXPECT_EQ(rms[0].values[1], c.d);
    EXPECT_EQ(rms[0].values[2], 0.0);
    EXPECT_EQ(rms[0].values[3], c.d);
    EXPECT_EQ(m.totals.rmsFailures, c.passed ? 0 : 1);
    EXPECT_EQ(m.totals.sumTotalRms, c.d);
    EXPECT_EQ(m.totals.sumTotalRmsSquared, c.d * c.d);
  }
}

TEST(SettlingTests, WindowScatterIgnoresConstantOffsets) {
  // 42 window samples: azimuth constant, elevation alternating about a
  // constant. Equal values must give zero, not the root of a rounding error.
  struct Case {
    double azOffset, elOffset, elAmplitude;
  };
  // The offsets of 250 are large against the scatter of 1, so a method that subtracts two big sums
  // of squares would show its rounding here. The last case has no scatter at all and is the one
  // that passes.
  const Case cases[] = {{0.0, 0.0, 1.0}, {0.3, 0.3, 1.0}, {250.0, -250.0, 1.0}, {1.1, 1.1, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.azOffset << " " << c.elOffset << " " << c.elAmplitude);
    SampleList log = afterSwitch();
    // The first sample is still labelled wait, hence window*41 for 42 samples. With 21 samples on
    // either side of elOffset the mean is elOffset and the scatter is the amplitude. The total
    // offset stays 0, which keeps the peak verdict passing even with 250 in azimuth; the total
    // scatter therefore comes from the two axes and not from this field.
    for (int i = 0; i < 42; ++i)
      log.offsets(2.0 + i * 0.048, c.azOffset,
                  c.elOffset + (i % 2 == 0 ? c.elAmplitude : -c.elAmplitude), 0.0);
    const Measured m = measure(log);
    EXPECT_EQ(m.sink.outline(), "wait settle window*41 rms verdict1(y," +
                                    std::string(c.elAmplitude < 0.6 ? "y)" : "NO)"));
    const auto rms = m.sink.all(Event::Kind::rms);
    ASSERT_EQ(rms.size(), 1u);
    EXPECT_NEAR(rms[0].values[1], 0.0, 1e-9);
    EXPECT_NEAR(rms[0].values[2], c.elAmplitude, 1e-9);
    EXPECT_NEAR(rms[0].values[3], c.elAmplitude, 1e-9);
  }
}

TEST(SettlingTests, SingleSampleWindowHasNoScatter) {
  // One sample after a long gap ends every phase at once.
  const Measured m = measure(afterSwitch().offsets(5.0, 1.0, 2.0, std::sqrt(5.0)).hold(3));
  EXPECT_EQ(m.sink.outline(), "wait settle rms verdict1(y,y)");
  const auto rms = m.sink.all(Event::Kind::rms);
  ASSERT_EQ(rms.size(), 1u);
  EXPECT_EQ(rms[0].values[1], 0.0);
  EXPECT_EQ(rms[0].values[2], 0.0);
  EXPECT_EQ(rms[0].values[3], 0.0);
  EXPECT_FALSE(m.ended);
}

TEST(SettlingTests, SamplesEndingInEachPhase) {
  // Peak failure at the settle sample (32), an excess in the stay-put check
  // (34) and too much scatter in the window: a complete switch fails all.
  SampleList full = afterSwitch();
  // The samples count up as 31, 32, 33, 34, 42 and 83. Sample 32 is the first past 1.5 s, at 1.536
  // s; sample 42 ends the stay-put check at 2.016 s, and sample 83 closes the window at 3.984 s.
  full.hold(31).hold(1, 4.0).hold(1).hold(1, 5.0).hold(8).jitter(41, 1.0);
  struct Case {
    std::size_t samples;
    const char* outline;
    int peakFailures, stayPutFailures, rmsFailures;
  };
  // The counts show when a failure enters the totals. The peak failure is there as soon as sample
  // 32 settles, long before a verdict is reported. The excess at sample 34 is not yet counted
  // after 35 samples, because the stay-put failure is added when the check ends at sample 42.
  const Case cases[] = {
      {0, "", 0, 0, 0},
      {10, "wait*10", 0, 0, 0},
      {32, "wait*32 settle", 1, 0, 0},
      {35, "wait*32 settle stay*3", 1, 0, 0},
      {42, "wait*32 settle stay*10 stayfail", 1, 1, 0},
      {60, "wait*32 settle stay*10 stayfail window*18", 1, 1, 0},
      {83, "wait*32 settle stay*10 stayfail window*41 rms verdict1(NO,NO)", 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    // truncate() changes the list it is called on, so each case cuts its own copy of the full log.
    SampleList log = full;
    const Measured m = measure(log.truncate(c.samples));
    const bool settled = c.samples >= 32;
    const bool complete = c.samples >= 83;
    EXPECT_EQ(m.ended, !complete);
    EXPECT_EQ(m.sink.outline(), c.outline);
    EXPECT_EQ(m.totals.peakFailures, c.peakFailures);
    EXPECT_EQ(m.totals.stayPutFailures, c.stayPutFailures);
    EXPECT_EQ(m.totals.rmsFailures, c.rmsFailures);
    EXPECT_EQ(m.totals.sumCommandedEl, settled ? el : 0.0);
    // The 4 arcsec went through degrees in hold(), so the sum comes back with a rounding error and
    // cannot be compared exactly.
    EXPECT_NEAR(m.totals.sumSettleError, settled ? 4.0 : 0.0, 1e-6);
    EXPECT_EQ(m.totals.sumTotalRms > 0.0, complete);
    EXPECT_EQ(m.totals.sumTotalRmsSquared > 0.0, complete);
  }
}

}  // namespace
}  // namespace probe::testkit
