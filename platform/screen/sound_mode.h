// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Where the program's tones should go. On the machine's own console or a
// local desktop the speaker (or sound card) is beside the person; over SSH
// it is in another room, so the terminal's bell stands in for the tones
// that matter and the rest stay silent.

#include <optional>
#include <string>

namespace textscreen {

enum class SoundMode {
  Speaker,  // tones on the console's speaker or the sound card
  Bell,     // the terminal's bell for events to notice; no tones
  Off,      // nothing at all
};

// "speaker", "bell" or "off" (any letter case); nothing for other words.
std::optional<SoundMode> ParseSoundMode(const std::string& word);

// An explicit, valid choice wins; otherwise the bell for a remote session
// and the speaker for a local one.
SoundMode ChooseSoundMode(const std::optional<std::string>& choice, bool remoteSession);

// Whether this process serves a terminal on another machine: SSH says so
// in SSH_CONNECTION, SSH_CLIENT or SSH_TTY.
bool RemoteSession();

}  // namespace textscreen
