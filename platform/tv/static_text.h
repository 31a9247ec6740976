// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TStaticText: a fixed text in a dialog, wrapped at word boundaries to the
// view's width. A carriage return (13) ends a line (a line feed after it is
// skipped); a line that starts with character 3 is centred, and so are its
// wrapped continuations up to the next carriage return.

#include <string>
#include <string_view>

#include "platform/tv/view.h"

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  std::string Text;

  void Draw() override;
  const TPalette* GetPalette() const override;
  virtual std::string GetText() const { return Text; }
};
