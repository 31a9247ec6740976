// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What the control tests share: the test application with a gray dialog
// that the test fills and then shows on the desktop, a view that logs the
// broadcasts reaching the dialog, and a selectable view to hold the focus.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tv/test_app.h"
#include "platform/tv/window.h"

// Logs every broadcast with its info pointer.
class BroadcastLog : public TView {
 public:
  explicit BroadcastLog(const TRect& r) : TView(r) { EventMask = evBroadcast; }
  void Draw() override {}
  void HandleEvent(TEvent& e) override {
    if (e.What == evBroadcast) Seen.emplace_back(e.Command, e.InfoPtr);
  }
  int Count(std::uint16_t command) const {
    int n = 0;
    for (const auto& s : Seen) n += s.first == command;
    return n;
  }
  std::vector<std::pair<std::uint16_t, void*>> Seen;
};

// A selectable view to hold the focus; it swallows keys when asked, as an
// input line would.
class FocusHolder : public TView {
 public:
  explicit FocusHolder(const TRect& r, bool eatKeys = false) : TView(r), eatKeys_(eatKeys) {
    Options |= ofSelectable;
  }
  void Draw() override {}
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    if (e.What == evKeyDown && eatKeys_) ClearEvent(e);
  }

 private:
  bool eatKeys_;
};

class DialogTest : public AppTest {
 protected:
  DialogTest() : dialog(new TDialog(TRect(0, 0, 60, 18), "Test")) {
    TView::GetCommands(savedCommands_);
    log = new BroadcastLog(TRect(0, 0, 1, 1));
    dialog->Insert(log);
  }
  ~DialogTest() override {
    if (dialog && !dialog->Owner) Destroy(dialog);  // never shown
    TView::SetCommands(savedCommands_);
  }

  // Inserted last, so that the controls take the dialog's active state.
  void ShowDialog() {
    TProgram::DeskTop->Insert(dialog);
    Paint();
  }
  // A cell of a view in screen coordinates.
  static textscreen::Point At(const TView* v, int x, int y) {
    TPoint p = v->MakeGlobal({x, y});
    return {p.X, p.Y};
  }
  // The view's row as code-page-437 bytes.
  std::string ViewRow(const TView* v, int y) {
    TPoint p = v->MakeGlobal({0, y});
    return screen.RowBytes(p.Y).substr(static_cast<std::size_t>(p.X), static_cast<std::size_t>(v->Size.X));
  }
  std::uint8_t ViewAttr(const TView* v, int x, int y) {
    TPoint p = v->MakeGlobal({x, y});
    return screen.AttrAt(p.X, p.Y);
  }
  void Press(std::uint16_t key, std::uint8_t shift = 0) { screen.PushKey(key, shift); }
  void Mouse(textscreen::InputType type, textscreen::Point where) {
    screen.PushMouse(type, where, type == textscreen::InputType::MouseUp ? 0 : mbLeftButton);
  }

  TDialog* dialog;
  BroadcastLog* log;

 private:
  TCommandSet savedCommands_;
};
