// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/group.h"

#include <algorithm>

#include "platform/tv/screen_link.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = 0xFFFF;
}

TGroup::~TGroup() {
  Current = nullptr;
  while (!subviews_.empty()) delete subviews_.front();
}

TView* TGroup::Below(const TView* p) const {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end() || it + 1 == subviews_.end()) return nullptr;
  return *(it + 1);
}

TView* TGroup::Above(const TView* p) const {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end() || it == subviews_.begin()) return nullptr;
  return *(it - 1);
}

void TGroup::Insert(TView* p) { InsertBefore(p, First()); }

void TGroup::InsertBefore(TView* p, TView* target) {
  if (!p || p->Owner || (target && target->Owner != this)) return;
  if (p->Options & ofCenterX) p->Origin.X = (Size.X - p->Size.X) / 2;
  if (p->Options & ofCenterY) p->Origin.Y = (Size.Y - p->Size.Y) / 2;
  std::uint16_t saved = p->State;
  p->State &= static_cast<std::uint16_t>(~sfVisible);
  auto at = target ? std::find(subviews_.begin(), subviews_.end(), target) : subviews_.end();
  subviews_.insert(at, p);
  p->Owner = this;
  if (p->GrowMode & gfKeepInside) {
    TRect fitted;
    p->CalcBounds(fitted, {0, 0});
    if (fitted != p->GetBounds()) p->ChangeBounds(fitted);
  }
  if (saved & sfVisible) p->SetState(sfVisible, true);
  if (saved & sfActive) p->SetState(sfActive, true);
}

void TGroup::Delete(TView* p) {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return;
  p->MarkDamaged(true);  // what it covered shows again
  if (Current == p) {
    p->SetState(sfFocused, false);
    p->SetState(sfSelected, false);
    Current = nullptr;
  }
  subviews_.erase(it);
  p->Owner = nullptr;
  // Only a view that could have been current changes which one is, and
  // only when nothing is current now: a box that ran modally over a window
  // has given the focus back before it goes, and that window, being modal
  // itself, is no longer selectable for ResetCurrent to find.
  if (!Current && (p->State & sfVisible) && (p->Options & ofSelectable)) ResetCurrent();
}

void TGroup::MoveInFrontOf(TView* p, TView* target) {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  auto at = target ? std::find(subviews_.begin(), subviews_.end(), target) : subviews_.end();
  subviews_.insert(at, p);
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
  // A copy: the action may insert or delete views.
  std::vector<TView*> views = subviews_;
  for (TView* v : views)
    if (std::find(subviews_.begin(), subviews_.end(), v) != subviews_.end()) action(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (TView* v : subviews_)
    if (test(v)) return v;
  return nullptr;
}

void TGroup::Draw() {
  // Back to front, as a whole repaint; a view whose cells and shadow all
  // lie outside what this frame paints would write nothing, so it is not
  // drawn at all.
  const TPoint origin = MakeGlobal({0, 0});
  const TRect clip = ScreenClip();
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    TView* p = *it;
    if (!(p->State & sfVisible)) continue;
    TRect area = p->GetBounds();
    if (p->State & sfShadow) area.B = area.B + ShadowSize;
    area.Move(origin.X, origin.Y);
    area.Intersect(clip);
    if (TScreen::PaintsAny(area)) p->DrawInTree();
  }
}

void TGroup::RouteTo(TView* p, TEvent& event) {
  if (!p) return;
  constexpr std::uint16_t kPositional = evMouse | evMouseWheel;
  constexpr std::uint16_t kFocused = evKeyboard | evCommand;
  if ((p->State & sfDisabled) && (event.What & (kPositional | kFocused))) return;
  if (CurrentPhase == Phase::PreProcess && !(p->Options & ofPreProcess)) return;
  if (CurrentPhase == Phase::PostProcess && !(p->Options & ofPostProcess)) return;
  if (event.What & p->EventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What & (evKeyboard | evCommand)) {
    CurrentPhase = Phase::PreProcess;
    ForEach([&](TView* p) { RouteTo(p, event); });
    CurrentPhase = Phase::Focused;
    RouteTo(Current, event);
    CurrentPhase = Phase::PostProcess;
    ForEach([&](TView* p) { RouteTo(p, event); });
    CurrentPhase = Phase::Focused;
  } else if (event.What & (evMouse | evMouseWheel)) {
    CurrentPhase = Phase::Focused;
    RouteTo(FirstThat([&](TView* p) { return p->ContainsMouse(event); }), event);
  } else {
    CurrentPhase = Phase::Focused;
    ForEach([&](TView* p) { RouteTo(p, event); });
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint delta = (bounds.B - bounds.A) - Size;
  MarkDamaged(true);  // where it stood
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  if (delta.X != 0 || delta.Y != 0) {
    ForEach([&](TView* p) {
      TRect r;
      p->CalcBounds(r, delta);
      p->ChangeBounds(r);
    });
  }
  MarkDamaged(true);
}

void TGroup::SetState(std::uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfActive | sfDragging)) ForEach([&](TView* p) { p->SetState(state & (sfActive | sfDragging), enable); });
  if ((state & sfFocused) && Current) Current->SetState(sfFocused, enable);
}

bool TGroup::Valid(std::uint16_t command) {
  if (command == cmReleasedFocus) {
    if (Current && (Current->Options & ofValidate)) return Current->Valid(command);
    return true;
  }
  return FirstThat([&](TView* p) { return !p->Valid(command); }) == nullptr;
}

std::uint16_t TGroup::GetHelpCtx() {
  std::uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

void TGroup::Awaken() {
  ForEach([](TView* p) { p->Awaken(); });
}

std::uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  std::uint16_t savedOptions = p->Options;
  TGroup* savedOwner = p->Owner;
  TView* savedTopView = TheTopView;
  TView* savedCurrent = Current;
  TCommandSet savedCommands;
  GetCommands(savedCommands);

  TheTopView = p;
  p->Options &= static_cast<std::uint16_t>(~ofSelectable);
  p->SetState(sfModal, true);
  SetCurrent(p, SelectMode::Enter);
  if (!savedOwner) Insert(p);
  std::uint16_t result = p->Execute();
  if (!(savedCommands == CurCommandSet)) SetCommands(savedCommands);
  p->SetState(sfModal, false);
  p->Options = savedOptions;
  TheTopView = savedTopView;
  bool currentStillHere = std::find(subviews_.begin(), subviews_.end(), savedCurrent) != subviews_.end();
  SetCurrent(currentStillHere ? savedCurrent : nullptr, SelectMode::Leave);
  if (!Current)
    ResetCurrent();
  else if (!(savedCommands == CurCommandSet))
    SetCommands(savedCommands);  // the modal view's deselection disabled the window commands of the view below
  return result;
}

std::uint16_t TGroup::Execute() {
  do {
    EndState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.What != evNothing) EventError(event);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

void TGroup::EndModal(std::uint16_t command) {
  if (State & sfModal)
    EndState = command;
  else
    TView::EndModal(command);
}

TView* TGroup::FindNext(bool forwards) const {
  if (!Current || subviews_.empty()) return nullptr;
  auto n = static_cast<long>(subviews_.size());
  long start = std::find(subviews_.begin(), subviews_.end(), Current) - subviews_.begin();
  long i = start;
  do {
    // Forwards goes behind the current view (towards views inserted earlier).
    i = forwards ? (i + 1) % n : (i - 1 + n) % n;
    TView* p = subviews_[static_cast<std::size_t>(i)];
    if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable)) return p == Current ? nullptr : p;
  } while (i != start);
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
  if (Current && (Current->Options & ofValidate) && !Current->Valid(cmReleasedFocus)) return false;
  SelectNext(forwards);
  return true;
}

void TGroup::SetCurrent(TView* p, SelectMode mode) {
  if (Current == p) return;
  if (Current && (State & sfFocused)) Current->SetState(sfFocused, false);
  if (mode != SelectMode::Enter && Current) Current->SetState(sfSelected, false);
  if (mode != SelectMode::Leave && p) p->SetState(sfSelected, true);
  if (p && (State & sfFocused)) p->SetState(sfFocused, true);
  Current = p;
}

void TGroup::ResetCurrent() {
  TView* p = FirstThat([](TView* v) { return (v->State & sfVisible) && (v->Options & ofSelectable); });
  SetCurrent(p, SelectMode::Normal);
}
