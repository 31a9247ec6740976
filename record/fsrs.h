// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// FSRS-5, the free spaced-repetition scheduler: a memory model of
// stability S (the days until the chance of recall falls to 90%),
// difficulty D (1 to 10) and retrievability R (the chance of recall now),
// with its published default weights w0..w18. After each answer the model
// gives the next S and D, and the next review falls when R is expected to
// reach the desired retention (0.9).
//
// Time is counted in whole days, as the scheduler's authors count it: a
// second answer on the same day takes the short-term formula.

#include <array>
#include <cstdint>

namespace fsrs {

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// New: never answered. Learning: the first answer was wrong. Review: the
// last answer was right. Relearning: wrong after having been right.
enum class CardState { New = 0, Learning = 1, Review = 2, Relearning = 3 };

using Weights = std::array<double, 19>;

// The defaults that FSRS-5 publishes (fitted on many learners' reviews).
inline constexpr Weights DefaultWeights = {0.40255, 1.18385, 3.173,  15.69105, 7.1949, 0.5345, 1.4604,
                                           0.0046,  1.54575, 0.1192, 1.01925,  1.9395, 0.11,   0.29605,
                                           2.2698,  0.2315,  2.9898, 0.51655,  0.6621};

// The forgetting curve R(t) = (1 + Factor * t / S) ^ Decay; Factor makes
// R(S) = 0.9 exactly.
inline constexpr double Decay = -0.5;
inline constexpr double Factor = 19.0 / 81.0;

inline constexpr double DesiredRetention = 0.9;
inline constexpr double MinStability = 0.01;
inline constexpr int MaximumIntervalDays = 36500;

struct MemoryState {
  double Stability = 0;
  double Difficulty = 0;
};

class Scheduler {
 public:
  explicit Scheduler(const Weights& w = DefaultWeights, double desiredRetention = DesiredRetention)
      : w_(w), retention_(desiredRetention) {}

  // The chance of recall `elapsedDays` after a review that left `stability`.
  static double Retrievability(double elapsedDays, double stability);

  // After the first answer: S0 = w[G-1]; D0 = w4 - e^(w5 (G-1)) + 1, in 1..10.
  double InitialStability(Rating g) const;
  double InitialDifficulty(Rating g) const;

  // D' = D - w6 (G-3) (10-D)/9, pulled towards D0(Easy) by w7; in 1..10.
  double NextDifficulty(double difficulty, Rating g) const;
  // After a right answer (Hard, Good, Easy) with recall chance r.
  double StabilityAfterRecall(double difficulty, double stability, double r, Rating g) const;
  // After a wrong answer (Again), never above the stability before it.
  double StabilityAfterForgetting(double difficulty, double stability, double r) const;
  // A second answer on the same day: S' = S e^(w17 (G - 3 + w18)).
  double ShortTermStability(double stability, Rating g) const;

  // Whole days until R falls to the desired retention: at least 1, at
  // most MaximumIntervalDays.
  int NextIntervalDays(double stability) const;

  // The memory after an answer: `current` null for a question never
  // answered; `elapsedDays` since the last answer (0: the same day).
  MemoryState NextState(const MemoryState* current, int elapsedDays, Rating g) const;

 private:
  Weights w_;
  double retention_;
};

// One question's schedule, as the study record keeps it. Days are day
// numbers (local days since 1970-01-01).
struct Card {
  CardState State = CardState::New;
  MemoryState Memory;
  int Reps = 0;    // answers given
  int Lapses = 0;  // wrong answers after a right one
  std::int64_t LastDay = 0;
  std::int64_t DueDay = 0;
};

// The card after an answer rated `g` on day `today`.
Card Review(const Scheduler& scheduler, const Card& card, Rating g, std::int64_t today);

}  // namespace fsrs
