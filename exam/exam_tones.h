// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The exam windows' tones, played through the framework's speaker calls
// (which bring the screen up to date first, so the tone goes with what it
// is about). Each blocks while it plays.

// The wrong answer and the sweep are events to notice (Attention first);
// the click and the right answer's tones are not.
//
// A choice was made: 200 Hz for 10 ms.
void ChoiceTone();
// A right answer: 660 Hz for 100 ms, then 1200 Hz for 200 ms.
void RightAnswerTones();
// A wrong answer: 262 Hz for 100 ms, then 162 Hz for 300 ms.
void WrongAnswerTones();
// The end of an exam: every whole frequency from 440 Hz to 1000 Hz, 1 ms each.
void RisingSweep();
