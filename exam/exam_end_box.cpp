// SPDX-License-Identifier: BSD-2-Clause
#include "exam/exam_end_box.h"

#include "common/commands.h"
#include "exam/exam_commands.h"
#include "platform/tv/button.h"
#include "platform/tv/program.h"

#include <algorithm>

TExamEndBox::TExamEndBox(const TRect& bounds, const std::string& title) : TDialog(bounds, title) {
  Options |= ofCentered;
}

void TExamEndBox::InsertReviewButton(const TRect& bounds) {
  // Ok keeps the focus, so that Enter goes on as it always has.
  TView* before = Current;
  Insert(new TButton(bounds, "~R~eview", cmReviewThisExam, bfNormal));
  if (before) before->Select();
}

void TExamEndBox::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand && event.Command == cmReviewThisExam && (State & sfModal)) {
    EndModal(cmReviewThisExam);
    ClearEvent(event);
  }
}

void TExamEndBox::CentreOver(const TView& window) {
  if (!window.Owner) return;
  Options &= ~ofCentered;
  const TPoint room = window.Owner->Size;
  const int x = window.Origin.X + (window.Size.X - Size.X) / 2;
  const int y = window.Origin.Y + (window.Size.Y - Size.Y) / 2;
  MoveTo(std::clamp(x, 0, std::max(0, room.X - Size.X)), std::clamp(y, 0, std::max(0, room.Y - Size.Y)));
}

std::uint16_t RunExamBox(TDialog* box) {
  const std::uint16_t ended = TProgram::DeskTop->ExecView(box);
  Destroy(box);
  TView::EnableCommand(cmClose);
  return ended;
}

void AfterExamEndBox(std::uint16_t ended) {
  if (ended != cmReviewThisExam || !TProgram::Application) return;
  TEvent review;
  review.What = evCommand;
  review.Command = cmReviewLastExam;
  TProgram::Application->PutEvent(review);
}
