// SPDX-License-Identifier: BSD-2-Clause
#include "exam/practice_window.h"

#include <algorithm>

#include "common/commands.h"
#include "exam/exam_commands.h"
#include "exam/exam_end_box.h"
#include "exam/exam_review.h"
#include "exam/exam_tones.h"
#include "exam/explanation_help.h"
#include "exam/explanation_reader.h"
#include "exam/practice_texts.h"
#include "exam/question.h"
#include "exam/question_draw.h"
#include "exam/question_file.h"
#include "platform/os/clock.h"
#include "platform/screen/keys.h"
#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

std::array<std::uint8_t, MaxQuestionsPerFile> NotDrawn{};

namespace {

struct BoxShape {
  const char* Title;
  TRect Bounds, Text, Button;
};

const BoxShape kCorrectBox{"Correct", TRect(1, 1, 30, 10), TRect(7, 2, 28, 7), TRect(5, 6, 22, 8)};
const BoxShape kIncorrectBox{"Incorrect", TRect(1, 1, 30, 10), TRect(2, 2, 28, 6), TRect(5, 6, 22, 8)};
// Three rows taller than the judgement boxes, for the Review button below Ok.
const BoxShape kScoreBox{"That is all", TRect(1, 1, 30, 14), TRect(2, 2, 28, 7), TRect(5, 7, 22, 9)};
const TRect kScoreBoxReviewButton(5, 10, 22, 12);

void FillBox(TDialog* box, const BoxShape& shape, const std::string& text, std::uint16_t helpCtx) {
  box->HelpCtx = helpCtx;
  box->Insert(new TStaticText(shape.Text, text));
  box->Insert(new TButton(shape.Button, "~O~k", cmOK, bfDefault));
}

os::TimeOfDay TimeOfDayNow() {
  if (TProgram::Application) return TProgram::Application->Screen().GetClock().Now();
  return os::SystemClock().Now();
}

}  // namespace

TPracticeWindow::TPracticeWindow(const TRect&, const std::string& title, const std::string& baseName,
                                 record::StudyRecord* record)
    : TExamWindow(title) {
  const bool loaded = LoadQuestions(baseName, QuestionsPerPracticeExam);
  // The math exam offers its worked solutions instead.
  if (loaded && ExamBaseName != "math" && HasExplanationFile(baseName)) explained_.insert(baseName);
  Start(loaded);
  if (loaded) Recording = ExamRecording(record, record::ExamKind::Practice, baseName, ExamLength());
}

TPracticeWindow::TPracticeWindow(const std::string& title, DueReviewQuestions due, record::StudyRecord* record)
    : TExamWindow(title), sources_(std::move(due.Sources)) {
  const bool loaded = AdoptQuestions(std::move(due.Questions), "No question is due for review.");
  if (!loaded) sources_.clear();
  for (const QuestionSource& source : sources_) {
    if (source.Bank != "math" && !explained_.contains(source.Bank) && HasExplanationFile(source.Bank))
      explained_.insert(source.Bank);
  }
  Start(loaded);
  if (loaded) Recording = ExamRecording(record, record::ExamKind::Review, std::string(record::ReviewExamBank),
                                        ExamLength());
}

void TPracticeWindow::Start(bool loaded) {
  NotDrawn.fill(1);
  QuestionNo = 1;
  NumCorrect = 0;
  if (loaded) Position = PickQuestion();
  if (loaded && IsDueReview()) ExamBaseName = SourceOf(Position).Bank;
  const Layout panes = InsertLayout(NumberText(), loaded ? QuestionAt(Position) : nullptr);
  NumberPane = panes.NumberPane;
  QuestionPane1 = panes.QuestionPane1;
  QuestionPane2 = panes.QuestionPane2;
  AnswerPanes = panes.AnswerPanes;
  Choice = kNoChoice;
  if (loaded) DisableExclusiveCommands(false);
}

int TPracticeWindow::ExamLength() const {
  return IsDueReview() ? static_cast<int>(sources_.size()) : QuestionsPerPracticeExam;
}

QuestionSource TPracticeWindow::SourceOf(int position) const {
  if (!IsDueReview()) return {ExamBaseName, position};
  if (position < 0 || position >= static_cast<int>(sources_.size())) return {};
  return sources_[static_cast<std::size_t>(position)];
}

std::string TPracticeWindow::NumberText() const {
  // The review may have fewer questions than the other exams: it says how many.
  if (!IsDueReview()) return NumberLine(QuestionNo);
  return NumberLine(QuestionNo) + " of " + std::to_string(ExamLength());
}

void TPracticeWindow::ShowCurrentQuestion() {
  // F1 in the judgement boxes explains from the question's own bank.
  if (IsDueReview()) ExamBaseName = SourceOf(Position).Bank;
  ShowQuestion(Panes(), QuestionAt(Position), Choice);
  NumberPane->SetText(NumberText());
  NumberPane->DrawView();
}

std::int16_t TPracticeWindow::PickQuestion() {
  SeedQuestionDraw(TimeOfDayNow());
  // The file holds at least the exam's questions, so one is always left.
  const int count = Questions ? Questions->Count() : 0;
  int p;
  do {
    p = DrawQuestionPosition(count);
  } while (NotDrawn[static_cast<std::size_t>(p)] != 1);
  NotDrawn[static_cast<std::size_t>(p)] = 0;
  return static_cast<std::int16_t>(p);
}

std::uint16_t TPracticeWindow::BoxContext(std::uint16_t otherwise) const {
  const QuestionSource source = SourceOf(Position);
  return source.Bank == "math" ? static_cast<std::uint16_t>(MathSolutionContext(source.Position)) : otherwise;
}

std::uint16_t TPracticeWindow::VerdictContext(bool right) const {
  const QuestionSource source = SourceOf(Position);
  if (explained_.contains(source.Bank)) return ExplanationContextFor(right, source.Position);
  return BoxContext(right ? hcCorrect : hcIncorrect);
}

TPoint TPracticeWindow::VerdictBoxOrigin(TPoint size) const {
  // The box's bottom row, and the shadow's row below it, stand above the
  // first answer row (the answers follow the window's height).
  if (!Owner) return {0, 0};
  const int answers = Owner->MakeLocal(AnswerPanes[0]->MakeGlobal({0, 0})).Y;
  const int left = Origin.X + (Size.X - size.X) / 2;
  return {std::clamp(left, 0, std::max(0, Owner->Size.X - size.X)),
          std::clamp(answers - 1 - size.Y, 0, std::max(0, Owner->Size.Y - size.Y))};
}

void TPracticeWindow::ChangeBounds(const TRect& bounds) {
  TExamWindow::ChangeBounds(bounds);
  if (verdictBox_) {
    const TPoint at = VerdictBoxOrigin(verdictBox_->Size);
    verdictBox_->MoveTo(at.X, at.Y);
  }
}

void TPracticeWindow::HandleEvent(TEvent& event) {
  const bool judge = (event.What == evKeyDown && event.KeyCode == kbEnter) ||
                     (event.What == evCommand && event.Command == cmNextItem);
  if (event.What == evKeyDown && event.KeyCode == kbEsc) {
    ClearEvent(event);
  } else if (judge) {
    ClearEvent(event);
    if (Choice != kNoChoice && JudgeAnswer()) return;
  } else if (event.What == evBroadcast && event.Command == cmAnswerChosen && event.InfoPtr) {
    Choice = *static_cast<const std::int16_t*>(event.InfoPtr);
    ShowChoice(Panes(), Choice);
    ChoiceTone();
    ClearEvent(event);
  } else if (auto choice = ChoiceAfter(event, Choice)) {
    ClearEvent(event);
    Choice = *choice;
    Announce(Choice);
  }
  TExamWindow::HandleEvent(event);
}

bool TPracticeWindow::JudgeAnswer() {
  const TQuestion* q = QuestionAt(Position);
  const bool right = q && Choice == q->CorrectChoice();
  const BoxShape& shape = right ? kCorrectBox : kIncorrectBox;
  auto* box = new TDialog(shape.Bounds, shape.Title);
  // Over the window and above the answers, so that the right one can be
  // read while the box is up.
  const TPoint at = VerdictBoxOrigin(box->Size);
  box->MoveTo(at.X, at.Y);
  FillBox(box, shape, right ? std::string("That Is Correct") : IncorrectText(q ? AnswerLetter(*q) : '?'),
          VerdictContext(right));
  const QuestionSource source = SourceOf(Position);
  // In the record before the box: an answer given is kept whatever follows.
  if (q) Recording.Answer(source.Bank, source.Position, *q, Choice);
  if (right) {
    ++NumCorrect;
    RightAnswerTones();
  } else {
    if (q) {
      MissedQuestion missed = MissedFrom(*q, source.Position, QuestionNo, Choice);
      if (IsDueReview()) {
        missed.Bank = source.Bank;
        missed.Section = BankTitle(source.Bank);
      }
      missed_.push_back(std::move(missed));
    }
    WrongAnswerTones();
  }
  verdictBox_ = box;
  RunExamBox(box);
  verdictBox_ = nullptr;
  ++QuestionNo;
  Choice = kNoChoice;
  if (QuestionNo > ExamLength()) {
    EndExam();
    return true;
  }
  Position = PickQuestion();
  ShowCurrentQuestion();
  return false;
}

void TPracticeWindow::EndExam() {
  Recording.End(true);
  SetLastExamReview({IsDueReview() ? std::string(record::ReviewExamBank) : ExamBaseName, ExamLength(),
                     std::move(missed_)});
  RisingSweep();
  auto* box = new TExamEndBox(kScoreBox.Bounds, kScoreBox.Title);
  // The math exam offers the solution of the last question answered.
  FillBox(box, kScoreBox, PracticeScoreText(NumCorrect, ExamLength()), BoxContext(hcIncorrect));
  box->InsertReviewButton(kScoreBoxReviewButton);
  box->CentreOver(*this);
  AfterExamEndBox(RunExamBox(box));
  CloseSelf();
}
