// SPDX-License-Identifier: BSD-2-Clause
// The final exam's section table: the report's names and order, and which
// positions each section covers.
#include "exam/final_exam_sections.h"

#include <gtest/gtest.h>

namespace {

TEST(FinalExamSectionsTest, FourRunsInReportOrder) {
  ASSERT_EQ(FinalExamSections.size(), 4u);
  EXPECT_EQ(FinalExamSections[0].Name, "Law/Transfer/Agency");
  EXPECT_EQ(FinalExamSections[1].Name, "Valuation");
  EXPECT_EQ(FinalExamSections[2].Name, "Finance");
  EXPECT_EQ(FinalExamSections[3].Name, "Special Fields");
  EXPECT_EQ(FinalExamQuestionCount, 100);
}

TEST(FinalExamSectionsTest, PositionsAtTheEdgesOfEachRun) {
  const struct {
    int position, section;
  } cases[] = {{-1, -1}, {0, 0}, {54, 0}, {55, 1}, {69, 1}, {70, 2}, {84, 2}, {85, 3}, {99, 3}, {100, -1}};
  for (const auto& c : cases) EXPECT_EQ(FinalExamSectionOf(c.position), c.section) << c.position;
  EXPECT_EQ(FinalExamSectionStart(3), 85);
}

}  // namespace
