// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/message_box.h"

#include <algorithm>
#include <string>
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

std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t flags, std::uint16_t helpCtx) {
  TGroup* runner = TProgram::DeskTop ? static_cast<TGroup*>(TProgram::DeskTop) : TProgram::Application;
  if (!runner) return cmCancel;

  auto* dialog = new TDialog(bounds, kTitles[flags & 0x3]);
  dialog->HelpCtx = helpCtx;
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

constexpr char kCentreMark = 3;

// The text's lines, each without the carriage return that ends it.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The columns a line takes: its centring mark takes none.
int TextWidth(std::string_view line) {
  return static_cast<int>(line.size()) - (!line.empty() && line.front() == kCentreMark ? 1 : 0);
}

// Where a line too long for `width` columns ends: after the last blank
// that fits, else after the last '/' (paths), else at the width. Never
// inside the line's indent.
std::size_t BreakPoint(std::string_view line, std::size_t indent, std::size_t width) {
  for (std::size_t p = width; p > indent; --p)
    if (line[p] == ' ') return p;
  for (std::size_t p = width - 1; p > indent; --p)
    if (line[p] == '/') return p + 1;
  return width;
}

// Every line of `text` in pieces of at most `width` columns. The pieces of
// an indented line (an item of a list) stand two columns deeper than it;
// those of a centred line stay centred.
std::vector<std::string> BreakLongLines(std::string_view text, int width) {
  std::vector<std::string> out;
  const auto columns = static_cast<std::size_t>(std::max(1, width));
  for (const std::string& whole : SplitLines(text)) {
    const bool centred = !whole.empty() && whole.front() == kCentreMark;
    std::string_view rest = std::string_view(whole).substr(centred ? 1 : 0);
    const std::size_t indent = std::min(rest.find_first_not_of(' '), rest.size());
    const std::string mark = centred ? std::string(1, kCentreMark) : std::string();
    const std::string deeper = indent > 0 && indent + 2 < columns / 2 ? std::string(indent + 2, ' ') : std::string();
    std::string piece = std::string(rest);
    std::size_t pieceIndent = indent;
    while (piece.size() > columns) {
      const std::size_t end = BreakPoint(piece, pieceIndent, columns);
      out.push_back(mark + piece.substr(0, end));
      std::string_view next = std::string_view(piece).substr(end);
      while (!next.empty() && next.front() == ' ') next.remove_prefix(1);
      piece = deeper + std::string(next);
      pieceIndent = deeper.size();
    }
    out.push_back(mark + piece);
  }
  return out;
}

}  // namespace

std::uint16_t MessageBox(std::string_view text, std::uint16_t flags, std::uint16_t helpCtx) {
  return MessageBoxRect(Centred(kStandardSize), text, flags, helpCtx);
}

std::uint16_t MessageBoxToFit(std::string_view text, std::uint16_t flags) {
  int widest = 0;
  for (const std::string& line : SplitLines(text)) widest = std::max(widest, TextWidth(line));
  TPoint size{std::max(kStandardSize.X, widest + kTextMarginX), kStandardSize.Y};
  if (const TGroup* area = BoxArea()) size.X = std::min(size.X, area->Size.X);
  // A line still too wide (a long path, say) is broken here rather than by
  // the text view, so that the box can be as tall as the lines it shows.
  const std::vector<std::string> lines = BreakLongLines(text, size.X - kTextMarginX);
  size.Y = std::max(size.Y, static_cast<int>(lines.size()) + kTextMarginY);
  if (const TGroup* area = BoxArea()) {
    size.Y = std::min(size.Y, area->Size.Y);
    // A grown box takes a column (or row) more where that centres it to
    // the cell, as the standard box is on the 80-column desktop.
    if (size.X > kStandardSize.X && size.X < area->Size.X && (area->Size.X - size.X) % 2 != 0) ++size.X;
    if (size.Y > kStandardSize.Y && size.Y < area->Size.Y && (area->Size.Y - size.Y) % 2 != 0) ++size.Y;
  }
  std::string shown;
  for (std::size_t i = 0; i < lines.size(); ++i) shown += (i > 0 ? "\r" : "") + lines[i];
  if (!text.empty() && text.back() == '\r') shown += '\r';
  return MessageBoxRect(Centred(size), shown, flags);
}
