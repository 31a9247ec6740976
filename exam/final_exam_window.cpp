// SPDX-License-Identifier: BSD-2-Clause
#include "exam/final_exam_window.h"

#include <string>
#include <vector>

#include "common/commands.h"
#include "exam/exam_commands.h"
#include "exam/exam_end_box.h"
#include "exam/exam_tones.h"
#include "exam/final_exam_sections.h"
#include "exam/question.h"
#include "exam/question_file.h"
#include "exam/score_report.h"
#include "platform/screen/keys.h"
#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

std::array<std::uint8_t, MaxQuestionsPerFile> FinalAnswers{};

namespace {

constexpr std::uint8_t kNoAnswer = 6;

std::uint8_t LowByte(std::int16_t choice) { return static_cast<std::uint8_t>(choice & 0xFF); }

}  // namespace

TFinalExamWindow::TFinalExamWindow(const TRect&, const std::string& title, const std::string& baseName,
                                   record::StudyRecord* record)
    : TExamWindow(title) {
  FinalAnswers.fill(kNoAnswer);
  const bool loaded = LoadQuestions(baseName, FinalExamQuestionCount);
  QuestionNo = 1;
  NumCorrect = 0;
  Position = 0;
  const Layout panes = InsertLayout(NumberLine(QuestionNo), loaded ? QuestionAt(Position) : nullptr);
  NumberPane = panes.NumberPane;
  QuestionPane1 = panes.QuestionPane1;
  QuestionPane2 = panes.QuestionPane2;
  AnswerPanes = panes.AnswerPanes;
  if (loaded) DisableExclusiveCommands(true);
  if (loaded) Recording = ExamRecording(record, record::ExamKind::Final, baseName, Questions->Count());
}

void TFinalExamWindow::HandleEvent(TEvent& event) {
  const bool forward = (event.What == evKeyDown && event.KeyCode == kbPgDn) ||
                       (event.What == evCommand && event.Command == cmNextItem);
  const bool backward = (event.What == evKeyDown && event.KeyCode == kbPgUp) ||
                        (event.What == evCommand && event.Command == cmPrevItem);
  if (event.What == evKeyDown && event.KeyCode == kbEsc) {
    ClearEvent(event);
  } else if (forward || backward) {
    MoveQuestion(forward);
    ClearEvent(event);
  } else if (event.What == evCommand && event.Command == cmScore) {
    ClearEvent(event);
    ShowScores();
    return;  // the window is gone
  } else if (event.What == evBroadcast && event.Command == cmAnswerChosen && event.InfoPtr) {
    Choice = *static_cast<const std::int16_t*>(event.InfoPtr);
    FinalAnswers[static_cast<std::size_t>(Position)] = LowByte(Choice);
    if (const TQuestion* q = QuestionAt(Position)) Recording.Answer(ExamBaseName, Position, *q, Choice);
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

void TFinalExamWindow::MoveQuestion(bool forward) {
  const int count = Questions ? Questions->Count() : 0;
  if (count == 0) return;
  FinalAnswers[static_cast<std::size_t>(Position)] = LowByte(Choice);
  int p = Position + (forward ? 1 : -1);
  if (p < 0) p = count - 1;
  if (p >= count) p = 0;
  Position = static_cast<std::int16_t>(p);
  Choice = FinalAnswers[static_cast<std::size_t>(Position)];
  ShowQuestion(Panes(), QuestionAt(Position), Choice);
  NumberPane->SetText(NumberLine(Position + 1));
  NumberPane->DrawView();
}

void TFinalExamWindow::ShowScores() {
  std::vector<int> correct;
  const int count = Questions ? Questions->Count() : 0;
  for (int p = 0; p < count; ++p) correct.push_back(QuestionAt(p) ? QuestionAt(p)->CorrectChoice() : 0);
  const std::vector<SectionScore> scores = ScoreSections(FinalExamSections, FinalAnswers, correct);
  NumCorrect = 0;
  for (const SectionScore& s : scores) NumCorrect = static_cast<std::int16_t>(NumCorrect + s.Right);
  const ScoreReportText text = ScoreReportTexts(scores);
  std::vector<record::SectionTally> tallies;
  for (const SectionScore& s : scores) tallies.push_back({std::string(s.Name), s.Right, s.Right + s.Wrong});
  Recording.End(true, tallies);

  SetLastExamReview(MissedInFinalExam());

  auto* box = new TExamEndBox(TRect(1, 1, 52, 16), "These are your scores!!!");
  box->Insert(new TStaticText(TRect(2, 2, 50, 7), text.Upper));
  box->Insert(new TStaticText(TRect(2, 7, 50, 12), text.Lower));
  box->Insert(new TButton(TRect(5, 12, 22, 14), "~O~k", cmOK, bfDefault));
  box->InsertReviewButton(TRect(29, 12, 46, 14));
  box->CentreOver(*this);
  RisingSweep();
  AfterExamEndBox(RunExamBox(box));
  CloseSelf();
}

ExamReview TFinalExamWindow::MissedInFinalExam() const {
  ExamReview review{ExamBaseName, 0, {}};
  review.Asked = Questions ? Questions->Count() : 0;
  for (int p = 0; p < review.Asked; ++p) {
    const TQuestion* q = QuestionAt(p);
    const int choice = FinalAnswers[static_cast<std::size_t>(p)];
    if (!q || choice == q->CorrectChoice()) continue;
    MissedQuestion missed = MissedFrom(*q, p, p + 1, choice);
    const int section = FinalExamSectionOf(p);
    if (section >= 0) missed.Section = FinalExamSections[static_cast<std::size_t>(section)].Name;
    review.Missed.push_back(std::move(missed));
  }
  return review;
}
