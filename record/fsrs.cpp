// SPDX-License-Identifier: BSD-2-Clause
#include "record/fsrs.h"

#include <algorithm>
#include <cmath>

namespace fsrs {

namespace {

double Grade(Rating g) { return static_cast<double>(static_cast<int>(g)); }

double ClampDifficulty(double d) { return std::clamp(d, 1.0, 10.0); }

double ClampStability(double s) { return std::clamp(s, MinStability, static_cast<double>(MaximumIntervalDays)); }

}  // namespace

double Scheduler::Retrievability(double elapsedDays, double stability) {
  return std::pow(1.0 + Factor * elapsedDays / stability, Decay);
}

double Scheduler::InitialStability(Rating g) const {
  return std::max(w_[static_cast<std::size_t>(static_cast<int>(g) - 1)], MinStability);
}

double Scheduler::InitialDifficulty(Rating g) const {
  return ClampDifficulty(w_[4] - std::exp(w_[5] * (Grade(g) - 1.0)) + 1.0);
}

double Scheduler::NextDifficulty(double difficulty, Rating g) const {
  const double delta = -w_[6] * (Grade(g) - 3.0);
  // Linear damping: the nearer D is to 10, the less it moves.
  const double damped = difficulty + delta * (10.0 - difficulty) / 9.0;
  // Mean reversion towards the difficulty of a first Easy, unclamped.
  const double easyStart = w_[4] - std::exp(w_[5] * 3.0) + 1.0;
  return ClampDifficulty(w_[7] * easyStart + (1.0 - w_[7]) * damped);
}

double Scheduler::StabilityAfterRecall(double difficulty, double stability, double r, Rating g) const {
  const double hardPenalty = g == Rating::Hard ? w_[15] : 1.0;
  const double easyBonus = g == Rating::Easy ? w_[16] : 1.0;
  return stability * (1.0 + std::exp(w_[8]) * (11.0 - difficulty) * std::pow(stability, -w_[9]) *
                                 (std::exp(w_[10] * (1.0 - r)) - 1.0) * hardPenalty * easyBonus);
}

double Scheduler::StabilityAfterForgetting(double difficulty, double stability, double r) const {
  const double s = w_[11] * std::pow(difficulty, -w_[12]) * (std::pow(stability + 1.0, w_[13]) - 1.0) *
                   std::exp(w_[14] * (1.0 - r));
  return std::min(s, stability);
}

double Scheduler::ShortTermStability(double stability, Rating g) const {
  return stability * std::exp(w_[17] * (Grade(g) - 3.0 + w_[18]));
}

int Scheduler::NextIntervalDays(double stability) const {
  const double days = stability / Factor * (std::pow(retention_, 1.0 / Decay) - 1.0);
  return static_cast<int>(std::clamp(std::lround(days), 1L, static_cast<long>(MaximumIntervalDays)));
}

MemoryState Scheduler::NextState(const MemoryState* current, int elapsedDays, Rating g) const {
  if (current == nullptr) return {InitialStability(g), InitialDifficulty(g)};
  double s = 0;
  if (elapsedDays <= 0) {
    s = ShortTermStability(current->Stability, g);
  } else {
    const double r = Retrievability(elapsedDays, current->Stability);
    s = g == Rating::Again ? StabilityAfterForgetting(current->Difficulty, current->Stability, r)
                           : StabilityAfterRecall(current->Difficulty, current->Stability, r, g);
  }
  return {ClampStability(s), NextDifficulty(current->Difficulty, g)};
}

Card Review(const Scheduler& scheduler, const Card& card, Rating g, std::int64_t today) {
  Card next = card;
  const bool isNew = card.State == CardState::New;
  const int elapsed = isNew ? 0 : static_cast<int>(std::clamp<std::int64_t>(today - card.LastDay, 0, 1 << 30));
  next.Memory = scheduler.NextState(isNew ? nullptr : &card.Memory, elapsed, g);
  if (g == Rating::Again) {
    if (card.State == CardState::Review) ++next.Lapses;
    next.State = card.State == CardState::Review || card.State == CardState::Relearning ? CardState::Relearning
                                                                                        : CardState::Learning;
  } else {
    next.State = CardState::Review;
  }
  ++next.Reps;
  next.LastDay = today;
  next.DueDay = today + scheduler.NextIntervalDays(next.Memory.Stability);
  return next;
}

}  // namespace fsrs
