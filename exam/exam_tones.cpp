// SPDX-License-Identifier: BSD-2-Clause
#include "exam/exam_tones.h"

#include "platform/tv/program.h"

namespace {

void Tone(int hz, int ms) {
  Sound(hz);
  Delay(ms);
  NoSound();
}

}  // namespace

void ChoiceTone() { Tone(200, 10); }

void RightAnswerTones() {
  Tone(660, 100);
  Tone(1200, 200);
}

void WrongAnswerTones() {
  Attention();
  Tone(262, 100);
  Tone(162, 300);
}

void RisingSweep() {
  Attention();
  for (int hz = 440; hz <= 1000; ++hz) {
    Sound(hz);
    Delay(1);
  }
  NoSound();
}
