// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TExamWindow: what the practice exam and the final exam windows share.
// The window fills the desktop (0, 0, 80, 23) and draws in the exam
// palette; the layout is the number line, the question in two parts, and
// four rows of an answer button (which never takes the focus) and its
// answer pane. The helpers here build that layout and turn keys and
// buttons into choices.
//
// The window keeps its size through resizes of the screen. A desktop of 22
// rows (a screen of 24) is a row short of it: the window takes the 22 rows
// and everything below the number line moves up by one, into the empty row
// under it, so that the question, the answers and their buttons all show.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "exam/exam_recording.h"
#include "exam/question_text.h"
#include "platform/tv/collection.h"
#include "platform/tv/command_set.h"
#include "platform/tv/window.h"

class TQuestion;

// Choice numbers: 1 to 4 are the answers A to D; the practice window's
// "nothing chosen yet"; a click on the number line or the question parts
// chooses their pane numbers, which match no answer.
constexpr std::int16_t kNoChoice = 6;
constexpr std::int16_t kNumberPaneNumber = 7, kQuestionPane1Number = 8, kQuestionPane2Number = 9;

class TExamWindow : public TDialog {
 public:
  explicit TExamWindow(const std::string& title);
  // Destroys the questions the window loaded and enables again the
  // commands it disabled.
  ~TExamWindow() override;

  // Why the question file cannot serve this exam, for the user; empty
  // when it loaded. A window whose file did not load is not Valid.
  const std::string& LoadFailure() const { return loadFailure_; }
  bool Valid(std::uint16_t command) override;

  // 18 entries into the application palette: the frame (1-3), the panes'
  // normal (2) and highlighted (6) text, the buttons (10-15).
  const TPalette* GetPalette() const override;

  // The choice that `event` makes when `choice` is the current one, if it
  // makes one: Tab or Down the next answer (A after none or D), Shift+Tab
  // or Up the one before (D after none or A), a letter A to D in either
  // case, the commands of the four answer buttons.
  static std::optional<std::int16_t> ChoiceAfter(const TEvent& event, std::int16_t choice);

  // The commands that no other course text or exam window may issue while
  // an exam is open (quit, About, the exams, the course texts), with the
  // glossary for the final exam.
  static TCommandSet ExclusiveCommands(bool withGlossary);

  // "Question: " and the number, right-aligned in at least 2 characters.
  static std::string NumberLine(int number);

 protected:
  // Loads the question file baseName + ".stm" into Questions; false (and
  // LoadFailure says why) when it is unfit or has fewer than `needed`.
  bool LoadQuestions(const std::string& baseName, int needed);
  // Takes `questions` (made by the caller, not read from one file) as
  // Questions; without any, LoadFailure is `failure`.
  bool AdoptQuestions(std::unique_ptr<TCollection> questions, const std::string& failure);
  // Disables the exclusive commands until the window is destroyed.
  void DisableExclusiveCommands(bool withGlossary);

  struct Layout {
    TQuestionText* NumberPane = nullptr;
    TQuestionText* QuestionPane1 = nullptr;
    TQuestionText* QuestionPane2 = nullptr;
    std::array<TQuestionText*, 4> AnswerPanes{};
  };
  // Inserts the panes and buttons in layout order, showing `question`
  // (empty panes for none).
  Layout InsertLayout(const std::string& numberLine, const TQuestion* question);
  // Puts the six texts of `question` into the panes and highlights the
  // answer pane of `choice`; redraws them.
  static void ShowQuestion(const Layout& panes, const TQuestion* question, std::int16_t choice);
  // Highlights the answer pane of `choice` only; redraws the four.
  static void ShowChoice(const Layout& panes, std::int16_t choice);
  // Broadcasts the choice through the whole program, as a click does.
  void Announce(std::int16_t& choice);
  // Sends itself the close command; the window is gone afterwards.
  void CloseSelf();

  // The exam in the study record; a window that closes before its exam
  // ended leaves it unfinished.
  ExamRecording Recording;

 private:
  std::string loadFailure_;
  bool ownsQuestions_ = false;
  TCommandSet disabled_;
};
