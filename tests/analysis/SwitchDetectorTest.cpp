/*
 * Checks how switches are found in a stream of samples, which of them are measured or left out,
 * and what the run keeps in its totals. detect() runs the detector over a log and returns the
 * recorded events with the totals. Most tests compare the event outline, put together from
 * measured() and skipped, so the sample counts in those strings must match the 0.048 s interval
 * and the timing in use. The remaining tests place a single step at a limit and look at one
 * figure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analysis/RecordingSink.h"
#include "analysis/SampleList.h"
#include "analysis/SwitchDetector.h"

namespace probe::testkit {
namespace {

constexpr double t0 = 1000.0;  // reference time
constexpr double az = 100.0;
constexpr double on = 45.0;  // the two elevations switched between, 1.5 degrees apart
constexpr double off = 46.5;

struct Detected {
  RecordingSink sink;
  RunTotals totals;
};

Detected detect(SampleList log, const SwitchSelection& selection = {},
                const AntennaTiming& timing = mainTiming) {
  Detected run;
  run.totals.switchCount = -7;  // the run must start from zero
  SwitchDetector::run(log, selection, timing, run.sink, run.totals);
  return run;
}

// Five quiet samples, then a dwell of `dwell` samples at each elevation in turn.
SampleList dwells(const std::vector<double>& elevations, int dwell = 150) {
  SampleList log(t0, az, on);
  log.hold(5);
  // The first elevation should differ from the starting one, since a dwell begins with a step from
  // the position before it. With the default of 150 samples there is room to finish a switch and
  // see quiet samples before the next.
  for (double el : elevations) log.hold(dwell, az, el);
  return log;
}

// A cleanly settling switch with samples every 0.048 s and the main timing.
std::string measured(int n) {
  const std::string s = std::to_string(n);
  // A measured switch takes 1 + 32 + 10 + 41 = 84 samples. The settle time of 1.5 s is first
  // passed by sample 32 at 1.536 s after the step, and the stay-put check ends with sample 42 at
  // 2.016 s. A dwell of 100 samples thus leaves moving*16, and one of 150 leaves moving*66.
  return "new switch" + s + " wait*32 settle stay*10 window*41 rms verdict" + s + "(y,y)";
}
// A left-out switch takes 101 samples with its step, so a dwell of 150 leaves moving*49. It has no
// switchStart event, and its number shows only in the count and in the switches after it.
const std::string skipped = "new skip*100";

SwitchSelection limitedTo(int maxSwitches, bool oddOnly = false, bool evenOnly = false) {
  SwitchSelection o;
  o.maxSwitches = maxSwitches;
  o.oddOnly = oddOnly;
  o.evenOnly = evenOnly;
  return o;
}

struct Scenario {
  const char* name;
  // Held by value: the builder calls return a reference to a temporary list, which is gone once
  // the scenario has been set up.
  SampleList log;
  SwitchSelection selection;
  AntennaTiming timing;
  std::string outline;
  int switches;
};

// Each scenario's events and switch count.
void expectEach(std::span<const Scenario> scenarios) {
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    const Detected run = detect(s.log, s.selection, s.timing);
    EXPECT_EQ(run.sink.outline(), s.outline);
    EXPECT_EQ(run.totals.switchCount, s.switches);
  }
}

TEST(SwitchDetector, EventSequences) {
  const SwitchSelection all;
  // The counts follow from the position of the odd sample. In the peak case 32 samples at the new
  // elevation are the step and 31 waits, so the one with the error is the settle sample. In the
  // gap case the step is sample 6, at 0.288 s, and the next sample comes exactly 5 s later, ending
  // every phase. In the case with the rejected first step, 45 to 46.3 is labelled new but starts
  // no switch; 46.3 to 47.8 is 1.5 degrees and becomes switch 1.
  const Scenario scenarios[] = {
      {"main timing", SampleList(t0, az, on).hold(5).hold(100, az, off), all, mainTiming,
       "moving*5 " + measured(1) + " moving*16", 1},
      {"switching in azimuth", SampleList(t0, az, 0.0).hold(5).hold(100, az + 1.5, 0.0), all,
       mainTiming, "moving*5 " + measured(1) + " moving*16", 1},
      {"compact timing", SampleList(t0, az, on).hold(5).hold(100, az, off), all, compactTiming,
       "moving*5 new switch1 wait*38 settle stay*10 window*41 rms verdict1(y,y) moving*10", 1},
      {"window starting after the stay-put check",
       SampleList(t0, az, on).hold(5).hold(100, az, off), all, AntennaTiming{1.5, 2.2},
       "moving*5 new switch1 wait*32 settle stay*10 rmswait*4 window*41 rms verdict1(y,y) "
       "moving*12",
       1},
      {"peak failure at the settle sample",
       SampleList(t0, az, on).hold(5).hold(32, az, off).hold(1, 4.0).hold(67), all, mainTiming,
       "moving*5 new switch1 wait*32 settle stay*10 stayfail window*41 rms verdict1(NO,y) "
       "moving*16",
       1},
      {"excess during the stay-put check only",
       SampleList(t0, az, on).hold(5).hold(35, az, off).hold(1, 5.0).hold(64), all, mainTiming,
       "moving*5 new switch1 wait*32 settle stay*10 stayfail window*41 rms verdict1(y,y) "
       "moving*16",
       1},
      {"scatter in the window",
       SampleList(t0, az, on).hold(5).hold(43, az, off).jitter(41, 1.0).hold(16), all, mainTiming,
       "moving*5 new switch1 wait*32 settle stay*10 window*41 rms verdict1(y,NO) moving*16", 1},
      {"a first step outside the window is no switch",
       SampleList(t0, az, on).hold(5).hold(20, az, 46.3).hold(100, az, 47.8), all, mainTiming,
       "moving*5 new moving*19 " + measured(1) + " moving*16", 1},
      {"after switch 1 any step is a switch", dwells({off, off + 0.2}, 100), all, mainTiming,
       "moving*5 " + measured(1) + " moving*16 " + measured(2) + " moving*16", 2},
      {"a new position commanded while measuring is not detected",
       SampleList(t0, az, on).hold(5).hold(20, az, off).hold(80, az, on), all, mainTiming,
       "moving*5 " + measured(1) + " moving*16", 1},
      {"midnight inside a switch", SampleList(86399.0, az, on).hold(5).hold(100, az, off), all,
       mainTiming, "moving*5 " + measured(1) + " moving*16", 1},
      {"a gap beyond every phase",
       SampleList(t0, az, on).hold(5).hold(1, az, off).offsets(5.288, 0, 0, 0).hold(3), all,
       mainTiming, "moving*5 new switch1 wait settle rms verdict1(y,y) moving*3", 1},
      {"samples ending while measuring", SampleList(t0, az, on).hold(5).hold(40, az, off), all,
       mainTiming, "moving*5 new switch1 wait*32 settle stay*7", 1},
      {"only the reference record", SampleList(t0, az, on), all, mainTiming, "", 0},
      {"no readable record", SampleList(t0, az, on).withoutReference().hold(5, az, off), all,
       mainTiming, "", 0},
  };
  expectEach(scenarios);
}

TEST(SwitchDetector, SelectionAndLimit) {
  const std::string afterMeasured = " moving*66 ";  // dwells of 150 samples
  const std::string afterSkipped = " moving*49 ";
  // Left-out switches still use up numbers and count towards the limit: with odd only and a limit
  // of 3, switches 1 and 3 are measured, switch 2 is skipped, and the run ends right after verdict
  // 3. The limit is tested after a sample has been handled, along with any switch it starts. That
  // is why a limit of 0 still reads one sample, and why a switch on that first sample is completed
  // and counted.
  const Scenario scenarios[] = {
      {"odd only: measured switches keep their numbers", dwells({off, on, off, on}),
       limitedTo(10000, true), mainTiming,
       "moving*5 " + measured(1) + afterMeasured + skipped + afterSkipped + measured(3) +
           afterMeasured + skipped + " moving*49",
       4},
      // Switch 2 is a 0.5 degree step: the window holds only before switch 1.
      {"even only", dwells({off, 46.0}), limitedTo(10000, false, true), mainTiming,
       "moving*5 " + skipped + afterSkipped + measured(2) + " moving*66", 2},
      {"both flags leave every switch out", dwells({off, on, off}), limitedTo(10000, true, true),
       mainTiming,
       "moving*5 " + skipped + afterSkipped + skipped + afterSkipped + skipped + " moving*49", 3},
      {"limit 3 with odd only", dwells({off, on, off, on, off}), limitedTo(3, true), mainTiming,
       "moving*5 " + measured(1) + afterMeasured + skipped + afterSkipped + measured(3), 3},
      {"limit reached by a left-out switch", dwells({off, on, off}), limitedTo(2, true), mainTiming,
       "moving*5 " + measured(1) + afterMeasured + skipped, 2},
      {"limit 0 ends after the first pass", dwells({off}), limitedTo(0), mainTiming, "moving", 0},
      {"limit 0 with a switch in the first pass", SampleList(t0, az, on).hold(150, az, off),
       limitedTo(0), mainTiming, measured(1), 1},
      {"limit 0 with a left-out switch in the first pass",
       SampleList(t0, az, on).hold(150, az, off), limitedTo(0, false, true), mainTiming, skipped,
       1},
      {"samples ending while leaving out", SampleList(t0, az, on).hold(5).hold(51, az, off),
       limitedTo(10000, true, true), mainTiming, "moving*5 new skip*50", 1},
  };
  expectEach(scenarios);
}

TEST(SwitchDetector, StepThresholdAtItsBoundary) {
  // This is 0.1 as a float widened to double, slightly more than the double 0.1. The difference
  // 45.1 - 45.0 comes out just above 0.1 but below this value, so it is no step.
  const double threshold = 0.10000000149011612;
  struct Case {
    const char* name;
    double fromAz, fromEl, toAz, toEl, actualEl;
    bool step;
  };
  // An azimuth step is scaled by the cosine of the elevation before the comparison: at 60 degrees
  // 0.15 counts as 0.075 and 0.25 as 0.125. The boundary cases sit at elevation 0, where the
  // cosine is exactly 1, and start or end at 0 so that the subtraction adds no rounding.
  const Case cases[] = {
      {"elevation 45.0 to 45.1", az, 45.0, az, 45.1, 45.0, false},
      {"elevation 45.0 to 45.11", az, 45.0, az, 45.11, 45.0, true},
      {"elevation step at the threshold", az, 0.0, az, threshold, 0.0, true},
      {"elevation step just below it", az, 0.0, az, std::nextafter(threshold, 0.0), 0.0, false},
      {"azimuth step at the threshold", 0.0, 0.0, threshold, 0.0, 0.0, true},
      {"azimuth step just below it", 0.0, 0.0, std::nextafter(threshold, 0.0), 0.0, 0.0, false},
      {"negative azimuth step at the threshold", threshold, 0.0, 0.0, 0.0, 0.0, true},
      {"azimuth 0.15 at elevation 60 counts 0.075", az, 60.0, az + 0.15, 60.0, 60.0, false},
      {"azimuth 0.25 at elevation 60 counts 0.125", az, 60.0, az + 0.25, 60.0, 60.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleList log(t0, c.fromAz, c.fromEl);
    log.add(PositionSample::derive(t0 + 0.048, c.toAz, c.toEl, c.toAz, c.actualEl));
    // A step of this size is too small to be accepted as the first switch, so the outline is the
    // label alone.
    EXPECT_EQ(detect(log).sink.outline(), c.step ? "new" : "moving");
  }
}

TEST(SwitchDetector, FirstSwitchWindowIncludesBothEnds) {
  // Both ends lie 0.0199999995529652 from 1.5 degrees and are themselves accepted; the
  // neighbouring doubles outside them are not.
  const double lowest = 1.4800000004470348;
  const double highest = 1.5199999995529652;
  struct Case {
    double distance;
    bool accepted;
  };
  const Case cases[] = {
      {lowest, true},
      {highest, true},
      {1.47, false},
      {1.53, false},
      {std::nextafter(lowest, 0.0), false},
      {std::nextafter(highest, 2.0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    SampleList log(t0, az, 0.0);
    // Starting from elevation 0 makes the step exactly c.distance, which the tests at the ends and
    // the exact comparison of the reported distance depend on.
    log.hold(1, az, c.distance);
    const Detected run = detect(log);
    EXPECT_EQ(run.totals.switchCount, c.accepted ? 1 : 0);
    const auto starts = run.sink.all(Event::Kind::switchStart);
    ASSERT_EQ(starts.size(), c.accepted ? 1u : 0u);
    if (c.accepted) {
      EXPECT_EQ(starts[0].values[1], c.distance);
    }
  }
}

TEST(SwitchDetector, PositionAngleOfTheStep) {
  struct Case {
    double azStep, elStep, angle;
  };
  // The angles are those of an arctangent in radians times 57.3, not times 180/pi, so straight up
  // gives 1.5708 * 57.3 = 90.0066 and not 90. Straight down gives -90.0066, to which 360 is added.
  // The second step is about 1.50003 degrees long, so the small elevation part still leaves it
  // inside the window for a first switch.
  const Case cases[] = {
      {0.0, -1.5, 269.99337167307493},
      {1.5, -0.01, -0.3819943358054619},  // from -1 up to 0 it stays negative
      {-1.5, 0.0, 180.01325665385016},
      {0.0, 1.5, 90.00662832692508},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.azStep << ", " << c.elStep);
    SampleList log(t0, az, 0.0);
    // At an actual elevation of 0 the azimuth step counts in full.
    log.add(PositionSample::derive(t0 + 1.0, az + c.azStep, c.elStep, az + c.azStep, 0.0));
    const Detected run = detect(log);
    ASSERT_EQ(run.totals.switchCount, 1);
    EXPECT_EQ(run.totals.positionAngle, c.angle);
  }
}

TEST(SwitchDetector, OddSwitchesSetTheAngleEvenWhenLeftOut) {
  // Switch 1 goes up (90 degrees), switch 2 down, which would give 270.
  const Detected run = detect(dwells({off, on}), limitedTo(10000, true, true));
  EXPECT_EQ(run.totals.positionAngle, 90.00662832692508);
}

TEST(SwitchDetector, RecordsTheFirstThreeSwitchTimes) {
  // Every switch is left out: their times are kept all the same.
  const Detected run = detect(dwells({off, on, off, on}, 120), limitedTo(10000, true, true));
  const auto switchSamples = [&] {
    std::vector<double> times;
    // In this log every sample labelled new is also a switch, which would not hold if the first
    // step were outside its window.
    for (const Event& e : run.sink.all(Event::Kind::sample))
      if (e.label == PhaseLabel::NewPositionCommanded) times.push_back(e.sample.timeOfDay);
    return times;
  }();
  ASSERT_EQ(switchSamples.size(), 4u);
  EXPECT_EQ(run.totals.firstSwitchTimes[0], switchSamples[0]);
  EXPECT_EQ(run.totals.firstSwitchTimes[1], switchSamples[1]);
  EXPECT_EQ(run.totals.firstSwitchTimes[2], switchSamples[2]);
}

TEST(SwitchDetector, SwitchStartCarriesNumberTimeAndDistance) {
  const Detected run = detect(SampleList(86399.0, az, on).hold(30).hold(100, az, off));
  const auto starts = run.sink.all(Event::Kind::switchStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].switchNumber, 1);
  // The step is sample 31 after the reference, at about 86400.488 s: the time runs on past 86400
  // and does not wrap to zero. The expression is the one hold() uses, so the two results are equal
  // to the last bit.
  EXPECT_EQ(starts[0].values[0], 86399.0 + 31 * SampleList::interval);  // past midnight
  EXPECT_EQ(starts[0].values[1], 1.5);
}

}  // namespace
}  // namespace probe::testkit
