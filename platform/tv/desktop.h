// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The desktop: the group between the menu bar and the status line that
// holds the windows, over a patterned background.

#include "platform/tv/group.h"

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);
  void Draw() override;
  const TPalette* GetPalette() const override;

  char Pattern;
};

class TDeskTop : public TGroup {
 public:
  static constexpr char kDefaultPattern = '\xB0';

  explicit TDeskTop(const TRect& bounds);
  void HandleEvent(TEvent& event) override;

  TBackground* Background = nullptr;
};
