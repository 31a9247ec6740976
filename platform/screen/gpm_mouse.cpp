// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/gpm_mouse.h"

#include <unistd.h>

#include "platform/os/system_info.h"

#ifdef TAMSO_HAVE_GPM
#include <gpm.h>
#endif

namespace textscreen {

#ifdef TAMSO_HAVE_GPM

bool GpmMouse::Open() {
  if (fd_ >= 0) return true;
  const char* tty = ttyname(STDIN_FILENO);
  if (!WantsGpm(os::EnvironmentVariable("TERM"), tty ? tty : "")) return false;
  Gpm_Connect connect{};
  connect.eventMask = GPM_MOVE | GPM_DRAG | GPM_DOWN | GPM_UP;
  // Everything else, and whatever is done with Shift held (the console's
  // own cut and paste), stays with the daemon.
  connect.defaultMask = static_cast<unsigned short>(~(connect.eventMask | GPM_HARD));
  connect.minMod = 0;
  connect.maxMod = static_cast<unsigned short>(~(1 << 0 | 1 << 4 | 1 << 5));  // KG_SHIFT, KG_SHIFTL, KG_SHIFTR
  const int fd = Gpm_Open(&connect, 0);
  if (fd < 0) return false;  // -1: no daemon; -2: an xterm, which reports the mouse itself
  fd_ = fd;
  return true;
}

void GpmMouse::Close() {
  if (fd_ < 0) return;
  Gpm_Close();
  fd_ = -1;
}

void GpmMouse::Read(std::vector<MouseReport>& out) {
  if (fd_ < 0) return;
  Gpm_Event raw{};
  const int got = Gpm_GetEvent(&raw);
  if (got <= 0) {
    if (got == 0) Close();  // the daemon went away
    return;
  }
  // The daemon draws no pointer for a program that takes the moves.
  if (raw.type & (GPM_MOVE | GPM_DRAG)) GPM_DRAWPOINTER(&raw);
  GpmEvent event;
  event.Type = raw.type;
  event.Buttons = raw.buttons;
  event.Modifiers = raw.modifiers;
  event.X = raw.x;
  event.Y = raw.y;
  event.WheelY = raw.wdy;
  std::vector<MouseReport> reports = translator_.Translate(event);
  out.insert(out.end(), reports.begin(), reports.end());
}

#else  // built without libgpm: the console has no mouse

bool GpmMouse::Open() { return false; }
void GpmMouse::Close() {}
void GpmMouse::Read(std::vector<MouseReport>&) {}

#endif

}  // namespace textscreen
