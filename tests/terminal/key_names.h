// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Readable names of key codes, for the probe's event log.

#include <cstdint>
#include <string>

std::string KeyName(std::uint16_t code);
