// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TGroup: a view made of subviews. It owns them, keeps them in Z-order,
// routes events to them in the framework's three phases, and runs modal
// loops (Execute, ExecView, EndModal).

#include <functional>
#include <vector>

#include "platform/tv/view.h"

enum class Phase { Focused, PreProcess, PostProcess };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  // Destroys the subviews.
  ~TGroup() override;

  TView* Current = nullptr;
  Phase CurrentPhase = Phase::Focused;
  std::uint16_t EndState = 0;

  // Subviews from the front (topmost) to the back.
  const std::vector<TView*>& Subviews() const { return subviews_; }
  TView* First() const { return subviews_.empty() ? nullptr : subviews_.front(); }
  TView* Below(const TView* p) const;
  TView* Above(const TView* p) const;

  // Inserts at the front; a view with ofCenterX/ofCenterY is centred.
  void Insert(TView* p);
  void InsertBefore(TView* p, TView* target);
  // Takes a view out without destroying it.
  void Delete(TView* p);
  void MoveInFrontOf(TView* p, TView* target);

  void ForEach(const std::function<void(TView*)>& action);
  TView* FirstThat(const std::function<bool(TView*)>& test) const;

  void Draw() override;
  void Redraw() { DrawView(); }
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  void SetState(std::uint16_t state, bool enable) override;
  bool Valid(std::uint16_t command) override;
  std::uint16_t GetHelpCtx() override;
  void Awaken() override;

  // Runs `p` modally inside this group until it ends with EndModal.
  std::uint16_t ExecView(TView* p);
  std::uint16_t Execute() override;
  void EndModal(std::uint16_t command) override;
  virtual void EventError(TEvent&) {}

  void SelectNext(bool forwards);
  bool FocusNext(bool forwards);
  void SetCurrent(TView* p, SelectMode mode);
  // Makes the frontmost visible selectable view current.
  void ResetCurrent();

  void Lock() {}
  void Unlock() {}

 private:
  void RouteTo(TView* p, TEvent& event);
  TView* FindNext(bool forwards) const;

  std::vector<TView*> subviews_;
};
