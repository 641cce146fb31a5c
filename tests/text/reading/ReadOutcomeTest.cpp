/*
 * Pins, word for word, the message that a failed read gives for a reason and an item number.
 */
#include <gtest/gtest.h>

#include "text/reading/ReadOutcome.h"

namespace probe {
namespace {

// The item number must appear just as it was passed to bad, with no offset: 1 gives "item 1".
// Whole strings are compared, so any change of wording fails here.
TEST(ReadOutcome, MessagesNameTheItemAndKinds) {
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::badInteger, 1).message(),
            "Bad integer for item 1 in list input");
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::integerOverflow, 2).message(),
            "Integer overflow while reading item 2");
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::badReal, 3).message(),
            "Bad real number in item 3 of list input");
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::badInfinity, 4).message(),
            "Bad infinity in item 4 of list input");
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::badNotANumber, 5).message(),
            "Bad not-a-number in item 5 of list input");
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::zeroRepeat, 6).message(),
            "Zero repeat count in item 6 of list input");
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::repeatOverflow, 7).message(),
            "Repeat count overflow in item 7 of list input");
  // In a mismatch of types the kind found in the input comes first and the kind of the variable
  // second.
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::integerForReal, 3).message(),
            "Read type INTEGER where REAL was expected for item 3");
  EXPECT_EQ(ReadOutcome::bad(BadValueReason::realForInteger, 2).message(),
            "Read type REAL where INTEGER was expected for item 2");
}

}  // namespace
}  // namespace probe
