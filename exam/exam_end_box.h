// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The box that ends an exam ("That is all", the score report) with a
// "~R~eview" button beside its OK: the button ends the box with
// cmReviewThisExam, and the exam window then asks the application for the
// review (cmReviewLastExam) before it closes itself.

#include <cstdint>
#include <string>

#include "platform/tv/window.h"

class TExamEndBox : public TDialog {
 public:
  TExamEndBox(const TRect& bounds, const std::string& title);
  // Adds the Review button on `bounds`, after Ok, which keeps the focus.
  void InsertReviewButton(const TRect& bounds);
  // Stands centred over the exam window rather than the whole desktop (the
  // same place while the window fills the desktop), kept on the desktop.
  void CentreOver(const TView& window);
  void HandleEvent(TEvent& event) override;
};

// Runs `box` modally on the desktop and destroys it; the box's own window
// commands leave with it, so the exam window's close command comes back.
// Returns how the box ended.
std::uint16_t RunExamBox(TDialog* box);

// What the exam window does with how its end box ended: after the Review
// button the application is asked for the review. Call before the window
// closes itself.
void AfterExamEndBox(std::uint16_t ended);
