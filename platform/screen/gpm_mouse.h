// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The connection to the GPM daemon, which gives the Linux console a mouse.
// Opened only where gpm_events.h's WantsGpm says so and the daemon answers;
// without libgpm at build time it never opens. Its descriptor joins the
// terminal backend's poll set; the events come out as xterm-style reports.

#include <vector>

#include "platform/screen/gpm_events.h"

namespace textscreen {

class GpmMouse {
 public:
  GpmMouse() = default;
  ~GpmMouse() { Close(); }
  GpmMouse(const GpmMouse&) = delete;
  GpmMouse& operator=(const GpmMouse&) = delete;

  // Connects when the terminal is the Linux console and gpm runs; false
  // (and nothing changes) otherwise.
  bool Open();
  void Close();
  // The descriptor to poll for events, or -1 when not connected.
  int Fd() const { return fd_; }
  // Reads what is waiting and appends its reports; a daemon that went
  // away closes the connection.
  void Read(std::vector<MouseReport>& out);
  // Forgets held buttons (after a suspend or a resize).
  void Reset() { translator_.Reset(); }

 private:
  int fd_ = -1;
  GpmTranslator translator_;
};

}  // namespace textscreen
