// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// How the status line names F1 and F10. Some terminals keep those keys for
// themselves: xfce4-terminal opens its manual on F1 and its menu on F10,
// GNOME Terminal its help and its menu on the same keys, lxterminal its
// menu on F10. All three are built on
// VTE, which sets VTE_VERSION for the programs it runs. There the status
// line names what does reach the program, Esc then 1 and Esc then 0 (the
// key decoder turns Esc then a digit into F1-F10); the keys the status line
// binds stay F1 and F10, so nothing changes for a terminal that passes them.

#include <optional>
#include <string>

enum class StatusKeyWording { FunctionKeys, EscapeDigits };

// The wording for a terminal whose environment holds VTE_VERSION (nullopt:
// not set).
StatusKeyWording StatusKeyWordingFor(const std::optional<std::string>& vteVersion);

// The wording the application's status line is built with. main sets it
// from the environment before the application is made; until then (and in
// the tests that do not set it) it is FunctionKeys.
void SetStatusKeyWording(StatusKeyWording wording);
StatusKeyWording CurrentStatusKeyWording();

// Function key n (1 to 10) as a status item's highlighted key text:
// "~F1~", "~F10~", or "~Esc 1~", "~Esc 0~".
std::string FunctionKeyLabel(int n, StatusKeyWording wording);
