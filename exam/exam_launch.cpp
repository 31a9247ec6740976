#include "exam/exam_launch.h"

#include <string>

#include "app/commands.h"
#include "exam/exam_review.h"
#include "exam/exam_window.h"
#include "exam/review_window.h"
#include "platform/tv/message_box.h"
#include "platform/tv/program.h"

bool OpenExamWindow(TExamWindow* window, std::uint16_t helpCtx) {
  window->HelpCtx = helpCtx;
  if (!window->LoadFailure().empty()) {
    const std::string message = window->LoadFailure();
    Destroy(window);
    MessageBox(message, mfError | mfOKButton);
    return false;
  }
  TView* shown = TProgram::Application->ValidView(window);
  if (!shown) return false;
  TProgram::DeskTop->Insert(shown);
  return true;
}

void RunLastExamReview(const std::string& helpFile) {
  const ExamReview* review = LastExamReview();
  if (!review) return;
  auto* window = new TReviewWindow(*review, helpFile);
  window->HelpCtx = hcReviewWindow;
  TView* shown = TProgram::Application->ValidView(window);
  if (!shown) return;
  TProgram::DeskTop->ExecView(shown);
  Destroy(shown);
}
