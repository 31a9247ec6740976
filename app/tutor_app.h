// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TTutorApp: the one application object. It owns the menu bar, desktop and
// status line, the clock and the glossary; it opens context help on F1 from
// any event loop, filters the mouse, and turns every menu command into the
// window that serves it.
//
// It is given the study record (or runs without one, as if it were off):
// the exam windows record into it, the course windows keep their place in
// it, and the menus offer the questions due for review and Progress. What
// the record has to say (that it went off, and why) shows once in a box.

#include <memory>
#include <string>
#include <vector>

#include "glossary/glossary_collection.h"
#include "platform/tv/program.h"
#include "record/study_record.h"
#include "tools/clock_view.h"

class TTutorApp : public TApplication {
 public:
  // Runs the whole start-up: may end the program (the glossary does not
  // load, or its second open fails). `args` are the command-line arguments
  // without the program name. `record` (it outlives the application) may
  // be null: then nothing is recorded.
  TTutorApp(textscreen::Screen& screen, std::vector<std::string> args, record::StudyRecord* record = nullptr);
  ~TTutorApp() override;

  TTimeDisplay* Clock = nullptr;  // the time display at the top right
  TGlossaryCollection* GlossaryList = nullptr;

  record::StudyRecord& Record() { return *record_; }
  // Before a menu opens: the count of questions due on their item, which
  // is greyed when none is due, while an exam or a course section is open
  // (as the other exams are) and with the record off; Progress is greyed
  // with the record off.
  void UpdateRecordItems();

  // The screen changed size: the clock goes back to the top-right corner.
  void ChangeBounds(const TRect& bounds) override;
  void GetEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void Idle() override;
  void InitMenuBar() override;
  void InitStatusLine() override;

  // The help file: "help.HLP" in the current directory, else beside the
  // program; empty when there is none.
  static std::string FindHelpFile();
  // Where the clock stands: the nine rightmost cells of the top row.
  TRect ClockBounds() const;

 private:
  void LoadGlossaryBehindPleaseWait();
  void OpenGlossaryAgain();
  void ShowContextHelp();
  void OpenCourseText(std::uint16_t command);
  void OpenPracticeExam(std::uint16_t command);
  void OpenFinalExam();
  void OpenGlossary();
  void OpenCalculator();
  void ShowAbout();
  void OpenDueReview();
  void OpenProgress();
  // The page to open a section at: with a place in the record, the learner
  // is asked whether to continue there.
  std::int16_t ResumePage(const std::string& section, int pageCount);
  // The record's line for the learner, in a box, when it has one.
  void ShowRecordMessage();

  std::vector<std::string> args_;
  std::unique_ptr<TGlossaryCollection> glossary_;
  record::StudyRecord noRecord_;  // stands in, off, when none is given
  record::StudyRecord* record_;
  // After the start-up help and after what the learner does (not while
  // idle) the record may have something to say.
  bool recordMayHaveSaid_ = false;
  int handlingDepth_ = 0;  // HandleEvent calls under way, broadcasts inside events
  // A mouse button is down: a view may be following it in a loop of its own
  // that ends only with the release, which a help window opened meanwhile
  // would take.
  bool buttonHeld_ = false;
};

// True while the context help window is being opened or shown.
extern bool HelpInUse;

// The heap cap: of the memory free at start-up, all but this much is held
// back, so that the program never has more to spend than it was made for.
constexpr std::uint32_t kFreeParagraphsAllowed = 7040;
// The paragraphs (16 bytes) held back when `freeParagraphs` are free.
std::uint32_t HeapReserveFor(std::uint32_t freeParagraphs);
// Objects here are larger than the 16-bit ones the allowance was sized for;
// the cap allows this many times as many bytes.
constexpr std::size_t kAllowanceScale = 64;
// Applies the cap to the framework's memory check (LowerHeapTop).
void LowerHeapTop();
