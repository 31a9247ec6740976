// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The random generator of the practice exams' draw. It is seeded from the
// time of day at start-up and again before every draw; tests replace it
// with a draw of their own.

#include <functional>

#include "platform/os/clock.h"

// Seeds the generator from the time of day, to the hundredth of a second.
void SeedQuestionDraw(const os::TimeOfDay& now);

// A pseudo-random position from 0 to count - 1 (0 when count < 1).
int DrawQuestionPosition(int count);

// For tests: every draw asks `draw` instead (its answer is taken modulo
// count); an empty function gives the generator back.
void SetQuestionDrawForTesting(std::function<int(int count)> draw);
