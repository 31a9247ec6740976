// SPDX-License-Identifier: BSD-2-Clause
#include "exam/exam_launch.h"

#include <string>

#include "common/commands.h"
#include "exam/exam_review.h"
#include "exam/exam_window.h"
#include "exam/question_file.h"
#include "exam/review_window.h"
#include "platform/os/file_search.h"
#include "platform/tv/message_box.h"
#include "platform/tv/program.h"

bool OpenExamWindow(TExamWindow* window, std::uint16_t helpCtx) {
  window->HelpCtx = helpCtx;
  if (!window->LoadFailure().empty()) {
    std::string message = window->LoadFailure();
    Destroy(window);
    // A file found nowhere: the box names every place it was looked for.
    const std::string file = ExamBaseName + ".stm";
    if (os::ResolveDataFileName(file).empty())
      if (std::string places = os::SearchedPlacesText(file, {}, '\r'); !places.empty()) message += "\r\r" + places;
    MessageBoxToFit(message, mfError | mfOKButton);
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
