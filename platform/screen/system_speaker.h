// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The speaker of a real machine: the console's tone generator when the
// program runs on a Linux virtual console, else a square wave through the
// sound card (ALSA) when one opens, else silence. In bell mode tones stay
// silent and Attention rings the terminal's bell; in off mode nothing
// sounds. Delay always really waits, by sleeping.

#include <memory>

#include "platform/os/clock.h"
#include "platform/screen/sound_mode.h"
#include "platform/screen/speaker.h"

namespace textscreen {

class ToneOutput;  // one way of making a tone; see system_speaker.cpp

class SystemSpeaker final : public Speaker {
 public:
  // `consoleFd` is the terminal's file descriptor, used for the console
  // tone and the bell.
  SystemSpeaker(os::Clock& clock, int consoleFd);
  ~SystemSpeaker() override;

  void SetMode(SoundMode mode);
  SoundMode Mode() const { return mode_; }

  void Sound(int hz) override;
  void NoSound() override;
  void Delay(int ms) override;
  void Attention() override;

 private:
  ToneOutput* Output();

  os::Clock& clock_;
  int consoleFd_;
  SoundMode mode_ = SoundMode::Speaker;
  bool triedOutput_ = false;
  std::unique_ptr<ToneOutput> output_;
  int hz_ = 0;
};

}  // namespace textscreen
