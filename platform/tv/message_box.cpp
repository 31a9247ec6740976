// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "platform/tv/window.h"

namespace {

constexpr const char* kTitles[] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
  std::uint16_t Flag;
  const char* Title;
  std::uint16_t Command;
};
constexpr ButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};
constexpr int kButtonWidth = 10, kButtonHeight = 2, kButtonGap = 2;

}  // namespace

std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t flags) {
  TGroup* runner = TProgram::DeskTop ? static_cast<TGroup*>(TProgram::DeskTop) : TProgram::Application;
  if (!runner) return cmCancel;

  auto* dialog = new TDialog(bounds, kTitles[flags & 0x3]);
  const TPoint size = dialog->Size;
  dialog->Insert(new TStaticText(TRect(3, 2, size.X - 2, size.Y - 3), text));

  std::vector<TButton*> buttons;
  for (const ButtonKind& kind : kButtons) {
    if (!(flags & kind.Flag)) continue;
    std::uint8_t style = buttons.empty() ? bfDefault : bfNormal;
    buttons.push_back(new TButton(TRect(0, 0, kButtonWidth, kButtonHeight), kind.Title, kind.Command, style));
  }
  // The row of buttons is centred along the bottom, above the frame.
  int rowWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int x = (size.X - rowWidth) / 2;
  for (TButton* b : buttons) {
    dialog->Insert(b);
    b->MoveTo(x, size.Y - 3);
    x += kButtonWidth + kButtonGap;
  }
  if (!buttons.empty()) buttons.front()->Select();

  std::uint16_t result = runner->ExecView(dialog);
  Destroy(dialog);
  return result;
}

namespace {

// The box's frame and margins around its text: 3 columns on the left and
// 2 on the right, 2 rows above and 3 below (the buttons).
constexpr int kTextMarginX = 5, kTextMarginY = 5;
constexpr TPoint kStandardSize{40, 9};

const TGroup* BoxArea() { return TProgram::DeskTop ? static_cast<TGroup*>(TProgram::DeskTop) : TProgram::Application; }

TRect Centred(TPoint size) {
  TRect r(0, 0, size.X, size.Y);
  if (const TGroup* area = BoxArea()) r.Move((area->Size.X - r.B.X) / 2, (area->Size.Y - r.B.Y) / 2);
  return r;
}

}  // namespace

std::uint16_t MessageBox(std::string_view text, std::uint16_t flags) {
  return MessageBoxRect(Centred(kStandardSize), text, flags);
}

std::uint16_t MessageBoxToFit(std::string_view text, std::uint16_t flags) {
  int lines = 0, widest = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    widest = std::max(widest, static_cast<int>(end - start));
    ++lines;
    start = end + 1;
  }
  TPoint size{std::max(kStandardSize.X, widest + kTextMarginX), std::max(kStandardSize.Y, lines + kTextMarginY)};
  if (const TGroup* area = BoxArea()) {
    size.X = std::min(size.X, area->Size.X);
    size.Y = std::min(size.Y, area->Size.Y);
  }
  return MessageBoxRect(Centred(size), text, flags);
}
