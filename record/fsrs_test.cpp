// SPDX-License-Identifier: BSD-2-Clause
// The scheduler against the worked values that FSRS-5's authors publish
// with their own implementations, all for the default weights:
//  - the model tests of the FSRS optimizer (fsrs-optimizer,
//    tests/model_test.py, at its FSRS-5 version: 19 weights starting
//    0.40255): stability after recall, after forgetting and on the same
//    day, next difficulty, the forgetting curve, and two-answer histories
//    ("test_forward"); they compare as torch.allclose does (within 1e-4
//    plus 1e-5 of the value: they compute in 32-bit floats), and so do
//    these;
//  - the interval test of ts-fsrs (test "next_ivl"): S = 1 at desired
//    retentions 0.1 ... 1.0;
//  - the algorithm's own statements (the FSRS wiki, "The Algorithm"):
//    S0 = w[G-1], D0(Again) = w4, R(S) = 0.9 and so an interval of S days.
#include "record/fsrs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using fsrs::Rating;

constexpr double kTolerance = 1e-4;

// torch.allclose's rule, which the published values were checked by.
::testing::AssertionResult Close(double actual, double expected) {
  if (std::fabs(actual - expected) <= kTolerance + 1e-5 * std::fabs(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within tolerance of " << expected;
}
constexpr std::array<Rating, 4> kRatings = {Rating::Again, Rating::Hard, Rating::Good, Rating::Easy};

TEST(Fsrs, FirstAnswerStartsFromTheWeights) {
  const fsrs::Scheduler s;
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(s.InitialStability(kRatings[i]), fsrs::DefaultWeights[i]);
  EXPECT_DOUBLE_EQ(s.InitialDifficulty(Rating::Again), fsrs::DefaultWeights[4]);
  // D0 falls with the grade and stays within 1..10.
  EXPECT_GT(s.InitialDifficulty(Rating::Good), s.InitialDifficulty(Rating::Easy));
  EXPECT_GE(s.InitialDifficulty(Rating::Easy), 1.0);
}

TEST(Fsrs, ForgettingCurveAsPublished) {
  struct Case {
    double Days, Stability, R;
  };
  for (const Case c : {Case{0, 1, 1.0}, Case{1, 2, 0.946059}, Case{2, 3, 0.9299294}, Case{3, 4, 0.9221679},
                       Case{4, 4, 0.9}, Case{5, 2, 0.79394597}}) {
    EXPECT_TRUE(Close(fsrs::Scheduler::Retrievability(c.Days, c.Stability), c.R)) << c.Days << " " << c.Stability;
  }
}

TEST(Fsrs, IntervalAtNinetyPercentIsTheStability) {
  const fsrs::Scheduler s;
  for (double stability : {1.0, 3.173, 15.69105, 100.0, 365.4}) {
    EXPECT_EQ(s.NextIntervalDays(stability), std::lround(stability)) << stability;
  }
  // Never less than a day, never more than a hundred years.
  EXPECT_EQ(s.NextIntervalDays(0.01), 1);
  EXPECT_EQ(s.NextIntervalDays(1e9), fsrs::MaximumIntervalDays);
}

TEST(Fsrs, IntervalsAtOtherRetentionsAsPublished) {
  const std::array<int, 10> expected = {422, 102, 43, 22, 13, 8, 4, 2, 1, 1};
  for (int i = 0; i < 10; ++i) {
    const double retention = (i + 1) / 10.0;
    EXPECT_EQ(fsrs::Scheduler(fsrs::DefaultWeights, retention).NextIntervalDays(1.0), expected[i]) << retention;
  }
}

TEST(Fsrs, StabilityUpdatesAsPublished) {
  const fsrs::Scheduler s;
  // S = 5 throughout; D 1..4 and R 0.9..0.6 go with the ratings 1..4.
  const std::array<double, 4> difficulty = {1, 2, 3, 4};
  const std::array<double, 4> r = {0.9, 0.8, 0.7, 0.6};
  const std::array<double, 4> recall = {25.7761, 14.1219, 60.4044, 208.9760};
  const std::array<double, 4> forget = {1.7029, 1.9799, 2.3760, 2.8885};
  const std::array<double, 4> sameDay = {2.5051, 4.1992, 7.0389, 11.7988};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Close(s.StabilityAfterRecall(difficulty[i], 5.0, r[i], kRatings[i]), recall[i])) << i;
    EXPECT_TRUE(Close(s.StabilityAfterForgetting(difficulty[i], 5.0, r[i]), forget[i])) << i;
    EXPECT_TRUE(Close(s.ShortTermStability(5.0, kRatings[i]), sameDay[i])) << i;
  }
}

TEST(Fsrs, DifficultyUpdateAsPublished) {
  const fsrs::Scheduler s;
  const std::array<double, 4> expected = {6.6070, 5.7994, 4.9918, 4.1842};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Close(s.NextDifficulty(5.0, kRatings[i]), expected[i])) << i;
  // Easy after Easy bottoms out at 1, Again after Again tops out at 10.
  double easy = 1.0, again = 10.0;
  for (int i = 0; i < 20; ++i) {
    easy = s.NextDifficulty(easy, Rating::Easy);
    again = s.NextDifficulty(again, Rating::Again);
  }
  EXPECT_GE(easy, 1.0);
  EXPECT_LE(again, 10.0);
}

TEST(Fsrs, TwoAnswerHistoriesAsPublished) {
  // The same rating twice: first on day 0, then after 1 day (the first
  // four) or 2 days (the last two).
  struct Case {
    Rating G;
    int Days;
    double Stability, Difficulty;
  };
  const fsrs::Scheduler s;
  for (const Case c : {Case{Rating::Again, 1, 0.2619, 8.0827}, Case{Rating::Hard, 1, 1.7073, 7.0405},
                       Case{Rating::Good, 1, 5.8691, 5.2729}, Case{Rating::Easy, 1, 25.0123, 2.1301},
                       Case{Rating::Again, 2, 0.3403, 8.0827}, Case{Rating::Hard, 2, 2.1482, 7.0405}}) {
    const fsrs::MemoryState first = s.NextState(nullptr, 0, c.G);
    const fsrs::MemoryState second = s.NextState(&first, c.Days, c.G);
    EXPECT_TRUE(Close(second.Stability, c.Stability)) << static_cast<int>(c.G) << " " << c.Days;
    EXPECT_TRUE(Close(second.Difficulty, c.Difficulty)) << static_cast<int>(c.G) << " " << c.Days;
  }
}

TEST(Fsrs, CardsComeBackSoonerWhenMissed) {
  const fsrs::Scheduler s;
  const std::int64_t monday = 20000;
  const fsrs::Card missed = fsrs::Review(s, fsrs::Card{}, Rating::Again, monday);
  const fsrs::Card right = fsrs::Review(s, fsrs::Card{}, Rating::Good, monday);
  EXPECT_EQ(missed.State, fsrs::CardState::Learning);
  EXPECT_EQ(missed.DueDay, monday + 1);  // S0 = 0.40 rounds up to the one-day minimum
  EXPECT_EQ(right.State, fsrs::CardState::Review);
  EXPECT_EQ(right.DueDay, monday + 3);  // S0 = 3.173
  EXPECT_EQ(missed.Reps, 1);
  EXPECT_EQ(missed.LastDay, monday);

  // Missed again on its day: relearning is not a lapse while learning.
  const fsrs::Card stillMissed = fsrs::Review(s, missed, Rating::Again, monday + 1);
  EXPECT_EQ(stillMissed.State, fsrs::CardState::Learning);
  EXPECT_EQ(stillMissed.Lapses, 0);
  // Right on its day, then wrong three days later: a lapse.
  const fsrs::Card learned = fsrs::Review(s, right, Rating::Good, monday + 3);
  EXPECT_GT(learned.DueDay - learned.LastDay, 3);
  const fsrs::Card lapsed = fsrs::Review(s, learned, Rating::Again, learned.DueDay);
  EXPECT_EQ(lapsed.State, fsrs::CardState::Relearning);
  EXPECT_EQ(lapsed.Lapses, 1);
  EXPECT_LT(lapsed.Memory.Stability, learned.Memory.Stability);
  EXPECT_EQ(lapsed.Reps, 3);
}

TEST(Fsrs, SecondAnswerOnTheSameDayTakesTheShortTermFormula) {
  const fsrs::Scheduler s;
  const fsrs::Card first = fsrs::Review(s, fsrs::Card{}, Rating::Good, 100);
  const fsrs::Card again = fsrs::Review(s, first, Rating::Good, 100);
  EXPECT_NEAR(again.Memory.Stability, s.ShortTermStability(first.Memory.Stability, Rating::Good), 1e-12);
  // A clock set back counts as the same day, not as negative days.
  const fsrs::Card back = fsrs::Review(s, first, Rating::Good, 90);
  EXPECT_NEAR(back.Memory.Stability, again.Memory.Stability, 1e-12);
}

}  // namespace
