// SPDX-License-Identifier: BSD-2-Clause
#include "app/status_keys.h"

namespace {
StatusKeyWording currentWording = StatusKeyWording::FunctionKeys;
}

StatusKeyWording StatusKeyWordingFor(const std::optional<std::string>& vteVersion) {
  return vteVersion && !vteVersion->empty() ? StatusKeyWording::EscapeDigits : StatusKeyWording::FunctionKeys;
}

void SetStatusKeyWording(StatusKeyWording wording) { currentWording = wording; }

StatusKeyWording CurrentStatusKeyWording() { return currentWording; }

std::string FunctionKeyLabel(int n, StatusKeyWording wording) {
  if (wording == StatusKeyWording::EscapeDigits) return "~Esc " + std::to_string(n % 10) + "~";
  return "~F" + std::to_string(n) + "~";
}
