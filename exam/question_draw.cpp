// SPDX-License-Identifier: BSD-2-Clause
#include "exam/question_draw.h"

#include <cstdint>
#include <random>

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

std::function<int(int)>& TestDraw() {
  static std::function<int(int)> draw;
  return draw;
}

}  // namespace

void SeedQuestionDraw(const os::TimeOfDay& now) {
  const auto hundredths = static_cast<std::uint32_t>(((now.Hour * 60 + now.Minute) * 60 + now.Second) * 100 +
                                                      now.Hundredths);
  Generator().seed(hundredths);
}

int DrawQuestionPosition(int count) {
  if (count < 1) return 0;
  if (TestDraw()) {
    const int p = TestDraw()(count) % count;
    return p < 0 ? p + count : p;
  }
  std::uniform_int_distribution<int> position(0, count - 1);
  return position(Generator());
}

void SetQuestionDrawForTesting(std::function<int(int count)> draw) { TestDraw() = std::move(draw); }
