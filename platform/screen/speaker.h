// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The PC speaker: a tone of a given pitch starts with Sound and lasts until
// NoSound; Delay waits, and while it waits the tone plays. A caller that
// wants a beep therefore writes Sound(880); Delay(100); NoSound().

namespace textscreen {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Sound(int hz) = 0;
  virtual void NoSound() = 0;
  // Blocks for `ms` milliseconds without spinning.
  virtual void Delay(int ms) = 0;
  // The tones that follow mark something the person should notice (not a
  // mere click). A speaker whose tones would not reach the person rings
  // the terminal's bell here instead.
  virtual void Attention() {}
};

}  // namespace textscreen
