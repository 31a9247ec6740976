// SPDX-License-Identifier: BSD-2-Clause
#include "app/tutor_app.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "common/commands.h"
#include "app/data_files.h"
#include "app/fatal_exit.h"
#include "app/progress_window.h"
#include "course/context_help_window.h"
#include "course/course_window.h"
#include "course/topic_registration.h"
#include "exam/due_review.h"
#include "exam/exam_launch.h"
#include "exam/exam_review.h"
#include "exam/explanation_help.h"
#include "exam/final_exam_window.h"
#include "exam/practice_window.h"
#include "exam/question_file.h"
#include "glossary/glossary_file.h"
#include "glossary/glossary_registration.h"
#include "glossary/glossary_window.h"
#include "platform/os/file_search.h"
#include "platform/tv/button.h"
#include "platform/tv/dos_stream.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/message_box.h"
#include "platform/tv/static_text.h"
#include "platform/tv/window.h"
#include "record/progress_report.h"
#include "tools/calculator.h"
#include "tools/clock_view.h"

bool HelpInUse = false;

namespace {

// The application object's type number: taken, though never streamed.
const TStreamRec RTutorApp = ReservedStreamRec(1279, "TTutorApp");

void RegisterTutorApp() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterType(RTutorApp);
}

struct CourseText {
  std::uint16_t Command;
  const char* File;
  const char* Failure;
  const char* Title;
  std::uint16_t HelpCtx;
};

constexpr CourseText kCourseTexts[] = {
    {cmIntroduction, "about.hlp", "Could not open about.hlp file.", "About This Course", hcIntroductionText},
    {cmStrategies, "stra.hlp", "Could not open stra.hlp file.", "Examination Strategies", hcStrategiesText},
    {cmPrinciplesStudy, "law.hlp", "Could not open law.hlp file.", "Principles & Practice", hcPrinciplesText},
    {cmFinanceStudy, "finance.hlp", "Could not open finance.hlp file.", "Finance", hcFinanceText},
    {cmValuationStudy, "valuatio.hlp", "Could not open Valuatio.hlp file.", "Valuation", hcValuationText},
    {cmSpecialStudy, "special.hlp", "Could not open special.hlp file.", "Special Fields", hcSpecialText},
};

}  // namespace

std::uint32_t HeapReserveFor(std::uint32_t freeParagraphs) {
  return freeParagraphs > kFreeParagraphsAllowed ? freeParagraphs - kFreeParagraphsAllowed : 0;
}

void LowerHeapTop() {
  // Free memory has no ceiling worth measuring here, so all of it above the
  // allowance is held back: the cap is what is in use now plus the allowance.
  TMemoryCap::SetLimit(TMemoryCap::InUse() + std::size_t{kFreeParagraphsAllowed} * 16 * kAllowanceScale);
}

TTutorApp::TTutorApp(textscreen::Screen& screen, std::vector<std::string> args, record::StudyRecord* record)
    : TApplication(screen), args_(std::move(args)), record_(record ? record : &noRecord_) {
  LowerHeapTop();
  InitProgram();

  RegisterObjects();
  RegisterViews();
  RegisterMenus();
  RegisterDialogs();
  RegisterApp();
  RegisterTopicTypes();
  RegisterStdDlg();
  RegisterGlossary();
  RegisterTutorApp();

  Clock = new TTimeDisplay(ClockBounds());
  Insert(Clock);

  LoadGlossaryBehindPleaseWait();
  OpenGlossaryAgain();

  TEvent help;
  help.What = evCommand;
  help.Command = cmContextHelp;
  PutEvent(help);
  CalculatorOpen = false;
  // Nothing to review until an exam of this run has ended.
  ForgetLastExamReview();
  DisableCommand(cmReviewLastExam);
  // The record's items are set whenever a menu opens; until then the due
  // questions wait to be counted.
  DisableCommand(cmDueReview);
  if (record_->IsOn())
    EnableCommand(cmProgress);
  else
    DisableCommand(cmProgress);
}

TTutorApp::~TTutorApp() = default;

TRect TTutorApp::ClockBounds() const {
  TRect r = GetExtent();
  r.A.X = r.B.X - 9;
  r.B.Y = r.A.Y + 1;
  return r;
}

void TTutorApp::ChangeBounds(const TRect& bounds) {
  TApplication::ChangeBounds(bounds);
  if (Clock) Clock->Locate(ClockBounds());
}

void TTutorApp::LoadGlossaryBehindPleaseWait() {
  auto* box = new TDialog(TRect(0, 0, 24, 8), "Please Wait");
  box->Options |= ofCentered;
  TRect inside = box->GetExtent();
  inside.Grow(-3, -2);
  box->Insert(new TStaticText(inside, "Loading Data\r\rPlease Wait"));
  if (!ValidView(box)) return;  // memory is low: the glossary stays unavailable
  Insert(box);
  UpdateScreen();
  GlossaryLoad load = LoadGlossary();
  if (!load.Glossary) FatalExit(GlossaryLoadError, NotFoundNote("Glossary.stm", {}, '\n'));
  glossary_ = std::move(load.Glossary);
  GlossaryList = glossary_.get();
  Destroy(box);
}

void TTutorApp::OpenGlossaryAgain() {
  // Nothing is read; the open only makes sure the file is still there.
  TDosStream again("glossary.stm", stOpenRead);
  if (again.Status != stOk) RunTimeError(2, "cannot open glossary.stm");
}

void TTutorApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  if (event.What == evMouseDown) buttonHeld_ = true;
  if (event.What == evMouseUp) buttonHeld_ = false;
  if (event.What == evCommand && event.Command == cmContextHelp && !HelpInUse) {
    // Help waits for the release: F1 while a button is held does nothing.
    if (!buttonHeld_) {
      ShowContextHelp();
      recordMayHaveSaid_ = true;  // after the help that opens at start, say
    }
    ClearEvent(event);
  }
  // Only the left button alone acts; the status line took its presses already.
  if (event.What == evMouseDown && event.Buttons != mbLeftButton) event.What = evNothing;
}

void TTutorApp::ShowContextHelp() {
  HelpInUse = true;
  std::uint16_t context = GetHelpCtx();
  // A judgement box of an explained bank: its question's explanation, or
  // the box's own topic when that cannot be read.
  std::unique_ptr<TTopicText> explanation;
  if (const auto explained = ExplanationContextOf(context)) {
    explanation = ExplanationHelpPage(ExamBaseName, *explained);
    context = explained->BoxTopic;
  }
  std::string name = FindHelpFile();
  auto reader = std::make_unique<TContextHelpFile>(std::make_unique<TDosStream>(name, stOpenRead), name);
  // An explanation shows without the help file too; only its reference
  // then leads to the no-help page.
  if (!explanation && (name.empty() || reader->Stream().Status != stOk)) {
    ShowUnopenedFile("Could not open help file.", "help.HLP", HelpFileDirectories());
  } else if (!explanation && reader->Damaged()) {
    ShowDamagedFile("Could not open help file.", name);
  } else {
    // Run by the application itself, so that it stands above every window.
    auto* window = new TContextHelpWindow(std::move(reader), static_cast<std::int16_t>(context));
    if (explanation) window->Viewer->ShowText(std::move(explanation));
    if (ValidView(window)) {
      ExecView(window);
      Destroy(window);
    }
  }
  HelpInUse = false;
}

void TTutorApp::HandleEvent(TEvent& event) {
  // Only what the learner does makes the record work, and so speak: an
  // idle round or a broadcast never asks it.
  if (event.What & (evKeyDown | evMouseDown | evCommand)) recordMayHaveSaid_ = true;
  ++handlingDepth_;
  TApplication::HandleEvent(event);
  if (event.What == evCommand) {
    bool handled = true;
    switch (event.Command) {
      case cmGlossary: OpenGlossary(); break;
      case cmAbout: ShowAbout(); break;
      case cmCalculator: OpenCalculator(); break;
      case cmMathExam:
      case cmPrinciplesExam:
      case cmValuationExam:
      case cmFinanceExam:
      case cmSpecialExam: OpenPracticeExam(event.Command); break;
      case cmFinalExam: OpenFinalExam(); break;
      case cmReviewLastExam: RunLastExamReview(FindHelpFile()); break;
      case cmDueReview: OpenDueReview(); break;
      case cmProgress: OpenProgress(); break;
      case cmIntroduction:
      case cmStrategies:
      case cmPrinciplesStudy:
      case cmFinanceStudy:
      case cmValuationStudy:
      case cmSpecialStudy: OpenCourseText(event.Command); break;
      case cmHideCalculator:
        if (Calculator) Calculator->Hide();
        break;
      default: handled = false;
    }
    if (handled) ClearEvent(event);
  }
  // Said once the event is done with, not in the middle of a broadcast
  // that it set off.
  if (--handlingDepth_ == 0 && recordMayHaveSaid_) {
    recordMayHaveSaid_ = false;
    ShowRecordMessage();
  }
}

void TTutorApp::Idle() {
  TApplication::Idle();
  if (Clock) Clock->Tick();
}

void TTutorApp::OpenCourseText(std::uint16_t command) {
  for (const CourseText& c : kCourseTexts) {
    if (c.Command != command) continue;
    auto reader = std::make_unique<TCourseFile>(std::make_unique<TDosStream>(c.File, stOpenRead), c.File);
    if (reader->Stream().Status != stOk) {
      ShowUnopenedFile(c.Failure, c.File);
      return;
    }
    if (reader->Damaged()) {
      const std::string found = os::ResolveDataFileName(c.File);
      ShowDamagedFile(c.Failure, found.empty() ? c.File : found);
      return;
    }
    // The record knows a section by its file's name: "law" for law.hlp.
    const std::string section = std::string(c.File).substr(0, std::string_view(c.File).find('.'));
    const int pageCount = TCourseView::PageCountOf(*reader);
    const std::int16_t first = record_->IsOn() ? ResumePage(section, pageCount) : TCourseView::FirstPage;
    auto* window = new TCourseWindow(std::move(reader), c.Title, first);
    window->HelpCtx = c.HelpCtx;
    if (!ValidView(window)) return;
    if (record_->IsOn() && pageCount > 0) {
      window->FollowPages(pageCount, [this, section, pageCount](int page) {
        record_->RecordPage(section, page, pageCount);
      });
    }
    DeskTop->Insert(window);
    return;
  }
}

std::int16_t TTutorApp::ResumePage(const std::string& section, int pageCount) {
  const std::optional<record::ReadingPlace> place = record_->ReadingOf(section);
  // A section that has lost pages since continues at its last one.
  const int page = place ? std::min(place->Page, pageCount) : 0;
  if (page <= 1) return TCourseView::FirstPage;
  const std::string question = "\x03" "Continue at page " + std::to_string(page) + " of " + std::to_string(pageCount) + "?";
  if (MessageBox(question, mfConfirmation | mfYesButton | mfNoButton, hcResumePage) != cmYes)
    return TCourseView::FirstPage;
  return static_cast<std::int16_t>(TCourseView::FirstPage + page - 1);
}

void TTutorApp::OpenPracticeExam(std::uint16_t command) {
  struct PracticeExam {
    std::uint16_t Command;
    const char* Title;
    const char* BaseName;
  };
  static constexpr PracticeExam kPracticeExams[] = {
      {cmMathExam, "Math Practice Questions", "math"},
      {cmPrinciplesExam, "Principles & Practice Questions", "law"},
      {cmValuationExam, "Valuation Practice Questions", "appraisa"},
      {cmFinanceExam, "Finance Practice Questions", "finance"},
      {cmSpecialExam, "Special Fields Practice Questions", "special"},
  };
  for (const PracticeExam& e : kPracticeExams) {
    // An unfit question file is reported by name, and nothing opens.
    if (e.Command == command)
      OpenExamWindow(new TPracticeWindow(TRect(), e.Title, e.BaseName, record_), hcPracticeExam);
  }
}

void TTutorApp::OpenFinalExam() {
  OpenExamWindow(new TFinalExamWindow(TRect(), "Real Estate Exam Questions", "exam", record_), hcFinalExam);
}

void TTutorApp::OpenDueReview() {
  DueReviewQuestions due = GatherDueQuestions(*record_);
  // The banks may have changed since the count was shown.
  if (due.Count() == 0) {
    MessageBox("\x03No question is due for review.", mfInformation | mfOKButton);
    return;
  }
  OpenExamWindow(new TPracticeWindow("Questions Due for Review", std::move(due), record_), hcPracticeExam);
}

void TTutorApp::OpenProgress() {
  auto* window = new TProgressWindow(record::CollectProgress(*record_));
  window->HelpCtx = hcProgressWindow;
  if (!ValidView(window)) return;
  DeskTop->ExecView(window);
  Destroy(window);
}

void TTutorApp::ShowRecordMessage() {
  const std::string message = record_->TakeMessage();
  if (!message.empty()) MessageBoxToFit(message, mfInformation | mfOKButton);
}

void TTutorApp::OpenGlossary() {
  // The window shows entry 0 from the start, so an empty glossary gets a
  // message instead.
  if (!GlossaryList) {
    MessageBox("The glossary is empty: memory was low at start-up.", mfError | mfOKButton);
    return;
  }
  if (GlossaryList->Count() == 0) {
    MessageBox("The glossary is empty.", mfInformation | mfOKButton);
    return;
  }
  auto* window = new TGlossaryWindow(GlossaryList);
  window->HelpCtx = hcGlossaryWindow;
  if (!ValidView(window)) return;
  DeskTop->ExecView(window);
  Destroy(window);
}

void TTutorApp::OpenCalculator() {
  if (CalculatorOpen && Calculator) {
    Calculator->Show();
    Calculator->Select();
    return;
  }
  Calculator = new TDeskCalculator;
  Calculator->HelpCtx = hcCalculatorWindow;
  if (ValidView(Calculator))
    DeskTop->Insert(Calculator);
  else
    Calculator = nullptr;
}

void TTutorApp::ShowAbout() {
  auto* box = new TDialog(TRect(0, 0, 59, 13), "About");
  box->Options |= ofCentered;
  box->HelpCtx = hcAbout;
  box->Insert(new TStaticText(TRect(2, 2, 57, 8),
                              "\r\x03" "tamso study course  (c) 2026 the tamso developers\r\r"
                              "All rights reserved. This program and its course material may be "
                              "used, copied and passed on under the BSD 2-Clause License: see the "
                              "LICENSE file."));
  box->Insert(new TButton(TRect(40, 10, 53, 12), "~H~elp", cmContextHelp, bfNormal));
  box->Insert(new TButton(TRect(5, 10, 15, 12), "~O~K", cmOK, bfDefault));
  if (!ValidView(box)) return;
  DeskTop->ExecView(box);
  Destroy(box);
}
