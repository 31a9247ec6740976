// SPDX-License-Identifier: BSD-2-Clause
#include "exam/exam_window.h"

#include <cctype>

#include "common/commands.h"
#include "exam/exam_commands.h"
#include "exam/question.h"
#include "exam/question_file.h"
#include "platform/screen/keys.h"
#include "platform/tv/button.h"

namespace {

// Rectangles of the layout, in window coordinates.
const TRect kNumberPane(1, 1, 20, 2);
const TRect kQuestionPane1(3, 3, 78, 7);
const TRect kQuestionPane2(3, 7, 78, 10);
constexpr int kFirstAnswerRow = 11, kAnswerRowStep = 3;

}  // namespace

TExamWindow::TExamWindow(const std::string& title) : TDialog(TRect(0, 0, 80, 23), title) {
  EventMask = 0xFFFF;
}

TExamWindow::~TExamWindow() {
  if (ownsQuestions_) ReleaseQuestions();
  EnableCommands(disabled_);
}

bool TExamWindow::Valid(std::uint16_t command) {
  if (command == cmValid && !loadFailure_.empty()) return false;
  return TDialog::Valid(command);
}

bool TExamWindow::LoadQuestions(const std::string& baseName, int needed) {
  const QuestionFileResult loaded = LoadQuestionFile(baseName, needed);
  ownsQuestions_ = loaded.Ok;
  loadFailure_ = loaded.Ok ? std::string() : loaded.Message;
  return loaded.Ok;
}

bool TExamWindow::AdoptQuestions(std::unique_ptr<TCollection> questions, const std::string& failure) {
  ReleaseQuestions();
  const bool any = questions && questions->Count() > 0;
  if (any) Questions = std::move(questions);
  ownsQuestions_ = any;
  loadFailure_ = any ? std::string() : failure;
  return any;
}

void TExamWindow::DisableExclusiveCommands(bool withGlossary) {
  disabled_ = ExclusiveCommands(withGlossary);
  // The review of an earlier exam waits, as the other exams do, while this
  // one runs; it comes back only if it was there before.
  if (CommandEnabled(cmReviewLastExam)) disabled_ += cmReviewLastExam;
  DisableCommands(disabled_);
}

const TPalette* TExamWindow::GetPalette() const {
  static const TPalette palette{8, 9, 10, 11, 12, 13, 8, 13, 10, 47, 48, 40, 50, 51, 52, 9, 13, 10};
  return &palette;
}

std::optional<std::int16_t> TExamWindow::ChoiceAfter(const TEvent& event, std::int16_t choice) {
  if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbTab:
      case kbDown: return static_cast<std::int16_t>(choice >= 1 && choice <= 3 ? choice + 1 : 1);
      case kbShiftTab:
      case kbUp: return static_cast<std::int16_t>(choice >= 2 && choice <= 4 ? choice - 1 : 4);
      default: break;
    }
    const int c = std::toupper(static_cast<unsigned char>(event.CharCode()));
    if (c >= 'A' && c <= 'D') return static_cast<std::int16_t>(c - 'A' + 1);
  } else if (event.What == evCommand && event.Command >= cmAnswerA && event.Command <= cmAnswerD) {
    return static_cast<std::int16_t>(event.Command - cmAnswerA + 1);
  }
  return std::nullopt;
}

TCommandSet TExamWindow::ExclusiveCommands(bool withGlossary) {
  TCommandSet commands;
  for (std::uint16_t c : {cmQuit, cmAbout, cmMathExam, cmPrinciplesExam, cmValuationExam, cmFinanceExam,
                          cmSpecialExam, cmFinalExam, cmIntroduction, cmStrategies, cmPrinciplesStudy,
                          cmFinanceStudy, cmValuationStudy, cmSpecialStudy})
    commands += c;
  if (withGlossary) commands += cmGlossary;
  return commands;
}

std::string TExamWindow::NumberLine(int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
  return "Question: " + digits;
}

TExamWindow::Layout TExamWindow::InsertLayout(const std::string& numberLine, const TQuestion* question) {
  Layout panes;
  panes.NumberPane = new TQuestionText(kNumberPane, numberLine, kNumberPaneNumber);
  Insert(panes.NumberPane);
  panes.QuestionPane1 = new TQuestionText(kQuestionPane1, {}, kQuestionPane1Number);
  panes.QuestionPane2 = new TQuestionText(kQuestionPane2, {}, kQuestionPane2Number);
  panes.QuestionPane1->SetHighlight(true);
  panes.QuestionPane2->SetHighlight(true);
  // All below the number line follows the bottom edge: when the window is
  // made a row shorter, the empty row under the number line goes.
  constexpr std::uint8_t kFollowBottom = gfGrowLoY | gfGrowHiY;
  panes.QuestionPane1->GrowMode = kFollowBottom;
  panes.QuestionPane2->GrowMode = kFollowBottom;
  Insert(panes.QuestionPane1);
  Insert(panes.QuestionPane2);
  for (int i = 0; i < 4; ++i) {
    const int top = kFirstAnswerRow + kAnswerRowStep * i;
    auto* button = new TButton(TRect(2, top, 10, top + 2), std::string(1, static_cast<char>('A' + i)),
                               static_cast<std::uint16_t>(cmAnswerA + i), bfNormal);
    // Clicks only: never the focus, no keys.
    button->Options = 0;
    button->GrowMode = kFollowBottom;
    Insert(button);
    auto*& pane = panes.AnswerPanes[static_cast<std::size_t>(i)];
    pane = new TQuestionText(TRect(12, top, 78, top + 2), {}, static_cast<std::int16_t>(i + 1));
    pane->GrowMode = kFollowBottom;
    Insert(pane);
  }
  ShowQuestion(panes, question, 0);
  return panes;
}

void TExamWindow::ShowQuestion(const Layout& panes, const TQuestion* question, std::int16_t choice) {
  static const TQuestion kNone;
  const TQuestion& q = question ? *question : kNone;
  panes.QuestionPane1->SetText(q.QuestionText);
  panes.QuestionPane2->SetText(q.QuestionMore);
  const std::string* answers[] = {&q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD};
  for (std::size_t i = 0; i < 4; ++i) panes.AnswerPanes[i]->SetText(*answers[i]);
  panes.QuestionPane1->DrawView();
  panes.QuestionPane2->DrawView();
  ShowChoice(panes, choice);
}

void TExamWindow::ShowChoice(const Layout& panes, std::int16_t choice) {
  for (TQuestionText* pane : panes.AnswerPanes) {
    pane->SetHighlight(pane->Number == choice);
    pane->DrawView();
  }
}

void TExamWindow::Announce(std::int16_t& choice) { Message(TopView(), evBroadcast, cmAnswerChosen, &choice); }

void TExamWindow::CloseSelf() { Message(this, evCommand, cmClose, this); }
