// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TButton: a push button with a "~X~" hot key, a shadow and a pressed look.
// Pressing it (click, hot key, Space when focused, Enter when it is the
// default) posts its command, or broadcasts it to the owner (bfBroadcast).

#include <cstdint>
#include <string>

#include "platform/tv/view.h"

constexpr std::uint8_t bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
                       bfGrabFocus = 0x08;
// A focused normal button takes the default role from the bfDefault button
// of its owner, and gives it back when it loses the focus.
constexpr std::uint16_t cmGrabDefault = 61, cmReleaseDefault = 62;

class TButton : public TView {
 public:
  TButton(const TRect& bounds, const std::string& title, std::uint16_t command, std::uint8_t flags);

  std::string Title;
  std::uint16_t Command;
  std::uint8_t Flags;
  // Whether Enter (the cmDefault broadcast) presses this button now.
  bool AmDefault;

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t state, bool enable) override;
  void MakeDefault(bool enable);
  virtual void Press();

  // The upper-case hot key letter of the title, 0 if none.
  char HotKey() const;
  // True while the mouse holds the button down.
  bool IsDown() const { return down_; }

 private:
  void TrackMouse(TEvent& event);

  bool down_ = false;
};
