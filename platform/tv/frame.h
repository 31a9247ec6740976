// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The frame of a window: the border (double lines while active, single
// while not), the centred title, the close and zoom icons and the resize
// corner; it turns clicks on them into commands and drags.

#include "platform/tv/view.h"

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t state, bool enable) override;
};
