/*
 * Checks the flat list of steps a parsed layout is turned into. Each data field has a step that
 * also carries the literals and blanks before it, and one more step holds what follows the last
 * field.
 */
#include <gtest/gtest.h>

#include "text/writing/Layout.h"
#include "text/writing/LayoutPlan.h"

namespace probe {
namespace {

TEST(LayoutPlan, UnrollsGroupsAndRepeatCounts) {
  const Layout layout = Layout::parse("(' Report:',i5,i3,i6,3x,2(f6.2,i3),'.',$)");
  const LayoutPlan& plan = layout.plan();
  // Fatal, since the checks below index steps by this count; step(7) is the one after the last
  // field.
  ASSERT_EQ(plan.fields(), 7u);
  EXPECT_EQ(plan.text(plan.step(0)), " Report:");
  EXPECT_EQ(plan.step(0).field, LayoutPlan::Step::Field::integer);
  EXPECT_EQ(plan.step(0).width, 5);
  EXPECT_EQ(plan.text(plan.step(3)), "   ");
  EXPECT_EQ(plan.step(3).field, LayoutPlan::Step::Field::fixed);
  // Step 5 is the f6.2 of the group's second pass.
  EXPECT_EQ(plan.step(5).decimals, 2);
  EXPECT_EQ(plan.step(6).field, LayoutPlan::Step::Field::integer);
  EXPECT_EQ(plan.text(plan.step(7)), ".");
  EXPECT_TRUE(plan.step(7).noLineEnd);
  EXPECT_FALSE(plan.step(6).noLineEnd);
  EXPECT_EQ(plan.width(), 8u + 5 + 3 + 6 + 3 + 2 * (6 + 3) + 1);
}

TEST(LayoutPlan, CountsNoWidthForTextFieldsOfTheItemsWidth) {
  const Layout layout = Layout::parse("(f10.3,3f12.5,3x,a)");
  const LayoutPlan& plan = layout.plan();
  EXPECT_EQ(plan.fields(), 5u);
  EXPECT_EQ(plan.width(), 10u + 36u + 3u);
  // The plain "a" adds nothing, "a5" its five columns.
  EXPECT_EQ(Layout::parse("(a,a5)").plan().width(), 5u);
}

}  // namespace
}  // namespace probe
