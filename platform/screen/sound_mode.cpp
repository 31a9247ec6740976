// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/sound_mode.h"

#include <algorithm>
#include <cctype>

#include "platform/os/system_info.h"

namespace textscreen {

std::optional<SoundMode> ParseSoundMode(const std::string& word) {
  std::string lower = word;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "speaker") return SoundMode::Speaker;
  if (lower == "bell") return SoundMode::Bell;
  if (lower == "off") return SoundMode::Off;
  return std::nullopt;
}

SoundMode ChooseSoundMode(const std::optional<std::string>& choice, bool remoteSession) {
  if (choice)
    if (auto mode = ParseSoundMode(*choice)) return *mode;
  return remoteSession ? SoundMode::Bell : SoundMode::Speaker;
}

bool RemoteSession() {
  for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
    auto value = os::EnvironmentVariable(name);
    if (value && !value->empty()) return true;
  }
  return false;
}

}  // namespace textscreen
