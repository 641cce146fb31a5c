#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text/writing/Layout.h"
#include "text/writing/LayoutPlan.h"
#include "text/writing/LayoutRecord.h"

namespace probe {
namespace {

TEST(LayoutPlan, UnrollsGroupsAndRepeatCounts) {
  const Layout layout = Layout::parse("(' Report:',i5,i3,i6,3x,2(f6.2,i3),'.',$)");
  const LayoutPlan& plan = layout.plan();
  ASSERT_EQ(plan.fields(), 7u);
  EXPECT_EQ(plan.text(plan.step(0)), " Report:");
  EXPECT_EQ(plan.step(0).field, LayoutPlan::Step::Field::integer);
  EXPECT_EQ(plan.step(0).width, 5);
  EXPECT_EQ(plan.text(plan.step(3)), "   ");
  EXPECT_EQ(plan.step(3).field, LayoutPlan::Step::Field::fixed);
  EXPECT_EQ(plan.step(5).decimals, 2);
  EXPECT_EQ(plan.step(6).field, LayoutPlan::Step::Field::integer);
  EXPECT_EQ(plan.text(plan.step(7)), ".");
  EXPECT_TRUE(plan.step(7).noLineEnd);
  EXPECT_FALSE(plan.step(6).noLineEnd);
}

TEST(LayoutPlan, LeavesLongWalksToTheWalker) {
  EXPECT_TRUE(Layout::parse("(1000(f6.2))").plan().empty());
  EXPECT_TRUE(Layout::parse("(9999x,a)").plan().empty());
  EXPECT_FALSE(Layout::parse("(100(f6.2))").plan().empty());
}

// A random layout of every kind of element, nested groups too.
std::string randomList(std::mt19937& random, int depth) {
  std::string list;
  const unsigned elements = 1 + random() % 5;
  for (unsigned i = 0; i < elements; ++i) {
    if (i > 0) list += ',';
    const std::string count = random() % 3 == 0 ? std::to_string(1 + random() % 3) : "";
    switch (random() % 10) {
      case 0:
        list +=
            count + "f" + std::to_string(1 + random() % 14) + "." + std::to_string(random() % 7);
        break;
      case 8:
        list += count + (random() % 2 ? "f10.3" : "f12.5");
        break;  // compiled formatters
      case 1:
        list += count + "i" + std::to_string(1 + random() % 8);
        break;
      case 2:
        list += count + "a";
        break;
      case 3:
        list += count + "a" + std::to_string(1 + random() % 6);
        break;
      case 4:
        list += std::to_string(1 + random() % 5) + "x";
        break;
      case 5:
        list += random() % 2 ? "'lit'" : "\"q\"\"q\"";
        break;
      case 6:
        list += "$";
        break;
      default:
        if (depth < 3) {
          list += count + "(" + randomList(random, depth + 1) + ")";
        } else {
          list += "f8.3";
        }
    }
  }
  return list;
}

// Random layouts and items through the plan and through the walker: the
// records must be the same, line end included.
TEST(LayoutPlan, ComposesWhatTheWalkerComposes) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> magnitude(-3.0, 6.0);
  const char* const texts[] = {"", "x", "antenna moving", "a longer text than any field"};
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    // (Appended rather than "(" + list: GCC 12 warns falsely on that at -O3.)
    std::string text = "(";
    text += randomList(random, 0);
    text += ')';
    const Layout layout = Layout::parse(text);
    const LayoutPlan& plan = layout.plan();
    ASSERT_FALSE(plan.empty());
    const std::size_t count = random() % (plan.fields() + 1);
    std::vector<LayoutItem> items;
    for (std::size_t k = 0; k < count; ++k) {
      switch (plan.step(k).field) {
        case LayoutPlan::Step::Field::fixed: {
          const double value = std::pow(10.0, magnitude(random)) * (random() % 2 ? -1 : 1);
          items.emplace_back(random() % 4 == 0 ? LayoutItem(static_cast<float>(value))
                                               : LayoutItem(value));
          break;
        }
        case LayoutPlan::Step::Field::integer:
          items.emplace_back(static_cast<std::int32_t>(random() % 200000) - 100000);
          break;
        default:
          items.emplace_back(texts[random() % 4]);
      }
    }
    std::string planned(layoutRecordBound(layout, items.data(), count), '?');
    std::string walked = planned;
    bool plannedEnd = true, walkedEnd = true;
    planned.resize(composeLayoutRecord(planned.data(), layout, items.data(), count, plannedEnd) -
                   planned.data());
    walked.resize(walkLayoutRecord(walked.data(), layout, items.data(), count, walkedEnd) -
                  walked.data());
    ASSERT_EQ(planned, walked);
    ASSERT_EQ(plannedEnd, walkedEnd);
    ++compared;
  }
  EXPECT_EQ(compared, 20000);
}

}  // namespace
}  // namespace probe
