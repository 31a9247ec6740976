// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Commands used only inside the exam windows: the four answer buttons, and
// the broadcast by which every way of choosing an answer reaches the
// window (its InfoPtr points to the 16-bit number of the choice).

#include <cstdint>

constexpr std::uint16_t cmAnswerA = 1307, cmAnswerB = 1308, cmAnswerC = 1309, cmAnswerD = 1310;
constexpr std::uint16_t cmAnswerChosen = 1311;
// The "Review" button of the boxes that end an exam: it ends the box, and
// the review opens once the exam window has closed.
constexpr std::uint16_t cmReviewThisExam = 1312;
