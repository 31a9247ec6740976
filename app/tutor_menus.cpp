// SPDX-License-Identifier: BSD-2-Clause
// The menu bar and the status line definitions of the program.

#include <functional>
#include <string>

#include "common/commands.h"
#include "app/status_keys.h"
#include "app/tutor_app.h"
#include "platform/screen/keys.h"
#include "platform/tv/menu_view.h"
#include "platform/tv/status_line.h"

namespace {

// The menu bar of the program: before any of its menus opens, the
// application brings the study record's items up to date.
class TTutorMenuBar : public TMenuBar {
 public:
  TTutorMenuBar(const TRect& bounds, TMenu* menu, std::function<void()> beforeOpening)
      : TMenuBar(bounds, menu), beforeOpening_(std::move(beforeOpening)) {}

  void HandleEvent(TEvent& event) override {
    if (Opens(event)) beforeOpening_();
    TMenuBar::HandleEvent(event);
  }

 private:
  // A press on the bar, F10, or the Alt letter of the Study Basics or the
  // Practice Examinations menu (the system menu has none; it is reached
  // from F10 or a press).
  static bool Opens(const TEvent& event) {
    switch (event.What) {
      case evMouseDown: return true;
      case evCommand: return event.Command == cmMenu;
      case evKeyDown: return event.KeyCode == kbAltS || event.KeyCode == kbAltP;
      default: return false;
    }
  }

  std::function<void()> beforeOpening_;
};

TMenuItem* ItemOf(TMenu* menu, std::uint16_t command) {
  for (TMenuItem* item = menu ? menu->Items : nullptr; item; item = item->Next) {
    if (item->Command == command && !item->SubMenu) return item;
    if (TMenuItem* found = ItemOf(item->SubMenu, command)) return found;
  }
  return nullptr;
}

constexpr const char* kDueReviewItem = "~Q~uestions Due for Review";

// F1 and F10 as the status line names them (status_keys.h): "~F1~", or
// "~Esc 1~" in a terminal that keeps F1 for itself.
std::string F1() { return FunctionKeyLabel(1, CurrentStatusKeyWording()); }
std::string F10() { return FunctionKeyLabel(10, CurrentStatusKeyWording()); }

// "~F1~ Help │ hint": the only item of a hint definition.
TStatusItem* HintItem(const char* hint) {
  return NewStatusKey(F1() + " Help \xB3 " + hint, kbF1, cmContextHelp, nullptr);
}

TStatusDef* HintDef(std::uint16_t context, const char* hint, TStatusDef* next) {
  return NewStatusDef(context, context, HintItem(hint), next);
}

}  // namespace

void TTutorApp::InitMenuBar() {
  TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  MenuBar = new TTutorMenuBar(r, NewMenu(
      NewSubMenu("~\xF0~", hcSystemMenu, NewMenu(
          NewItem("~A~bout", "", kbNoKey, cmAbout, hcAbout,
          NewLine(
          NewItem("~C~alculator", "F2", kbF2, cmCalculator, hcCalculator,
          NewItem("~G~lossary", "F4", kbF4, cmGlossary, hcGlossary,
          NewItem("~P~rogress", "", kbNoKey, cmProgress, hcProgress,
          NewLine(
          NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcExit, nullptr)))))))),
      NewSubMenu("~S~tudy Basics", hcStudyMenu, NewMenu(
          NewItem("~I~ntroduction", "", kbNoKey, cmIntroduction, hcIntroduction,
          NewItem("~E~xamination Strategies", "", kbNoKey, cmStrategies, hcStrategies,
          NewLine(
          NewItem("~P~rinciples & Practice", "", kbNoKey, cmPrinciplesStudy, hcPrinciplesStudy,
          NewItem("~V~aluation", "", kbNoKey, cmValuationStudy, hcValuationStudy,
          NewItem("~F~inance", "", kbNoKey, cmFinanceStudy, hcFinanceStudy,
          NewItem("~S~pecial Fields", "", kbNoKey, cmSpecialStudy, hcSpecialStudy, nullptr)))))))),
      NewSubMenu("~P~ractice Examinations", hcExamMenu, NewMenu(
          NewItem("~P~rinciples & Practice Exam", "", kbNoKey, cmPrinciplesExam, hcPrinciplesExam,
          NewItem("~V~aluation Exam", "", kbNoKey, cmValuationExam, hcValuationExam,
          NewItem("~F~inance Exam", "", kbNoKey, cmFinanceExam, hcFinanceExam,
          NewItem("~S~pecial Fields Exam", "", kbNoKey, cmSpecialExam, hcSpecialExam,
          NewItem("~M~ath Exam", "", kbNoKey, cmMathExam, hcMathExam,
          NewItem(kDueReviewItem, "", kbNoKey, cmDueReview, hcDueReview,
          NewLine(
          NewItem("~T~ake Final Exam", "", kbNoKey, cmFinalExam, hcTakeFinalExam,
          NewItem("~R~eview Last Exam", "", kbNoKey, cmReviewLastExam, hcReviewLastExam, nullptr)))))))))),
      nullptr)))), [this] { UpdateRecordItems(); });
}

void TTutorApp::UpdateRecordItems() {
  const bool on = record_->IsOn();
  const int due = on ? record_->DueCount() : 0;
  // The count shows while the record is on; the query may have turned it off.
  if (TMenuItem* item = ItemOf(MenuBar ? MenuBar->Menu : nullptr, cmDueReview))
    item->Name = std::string(kDueReviewItem) + (record_->IsOn() ? " (" + std::to_string(due) + ")" : "");
  // The other exams are greyed while an exam or a course section is open.
  if (record_->IsOn() && due > 0 && CommandEnabled(cmPrinciplesExam))
    EnableCommand(cmDueReview);
  else
    DisableCommand(cmDueReview);
  if (record_->IsOn())
    EnableCommand(cmProgress);
  else
    DisableCommand(cmProgress);
}

void TTutorApp::InitStatusLine() {
  TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  auto help = [](TStatusItem* next) { return NewStatusKey(F1() + " Help", kbF1, cmContextHelp, next); };
  // clang-format off
  TStatusDef* defs =
      NewStatusDef(hcPracticeExam, hcPracticeExam, help(
          NewStatusKey("~Esc~ Exit", kbEsc, cmClose,
          NewStatusKey("~F2~ Calculator", kbF2, cmCalculator,
          NewStatusKey("~F4~ Glossary", kbF4, cmGlossary,
          NewStatusKey("~Enter~ Select Answer", kbEnter, cmNextItem, nullptr))))),
      NewStatusDef(hcCalculatorWindow, hcCalculatorWindow, help(
          NewStatusKey("~F2~ Exit Calculator", kbF2, cmHideCalculator,
          NewStatusKey("", kbEsc, cmHideCalculator, nullptr))),
      NewStatusDef(hcIncorrect, hcCorrect, help(
          NewStatusKey("~Esc~ Next Question", kbEsc, cmClose, nullptr)),
      NewStatusDef(hcGlossaryWindow, hcGlossaryWindow, help(
          NewStatusKey("~F4~ Exit Glossary", kbF4, cmClose,
          NewStatusKey("", kbEsc, cmClose, nullptr))),
      NewStatusDef(hcFinalExam, hcFinalExam, help(
          NewStatusKey("~F2~ Calculator", kbF2, cmCalculator,
          NewStatusKey("~F9~ Score", kbF9, cmScore,
          NewStatusKey("~PgDn~ Next", kbPgDn, cmNextItem,
          NewStatusKey("~PgUp~ Previous", kbPgUp, cmPrevItem, nullptr))))),
      NewStatusDef(hcStrategiesText, hcSpecialText, help(
          NewStatusKey("~Esc~ Exit", kbEsc, cmClose,
          NewStatusKey("~F4~ Glossary", kbF4, cmGlossary,
          NewStatusKey("~PgUp~ Previous", kbPgUp, cmPrevItem,
          NewStatusKey("~PgDn~ Next", kbPgDn, cmNextItem, nullptr))))),
      NewStatusDef(hcNoContext, hcNoContext, help(
          NewStatusKey("~F2~ Calculator", kbF2, cmCalculator,
          NewStatusKey("~F4~ Glossary", kbF4, cmGlossary,
          NewStatusKey(F10() + " Menu", kbF10, cmMenu,
          NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit, nullptr))))),
      // The explanation and review contexts, before the one for all others.
      NewStatusDef(hcExplainCorrect, hcExplainLast,
          NewStatusKey(F1() + " Explain Answer", kbF1, cmContextHelp,
          NewStatusKey("~Esc~ Next Question", kbEsc, cmClose, nullptr)),
      NewStatusDef(hcReviewWindow, hcReviewWindow, help(
          NewStatusKey("~PgDn~ Next", kbPgDn, cmNextItem,
          NewStatusKey("~PgUp~ Previous", kbPgUp, cmPrevItem,
          NewStatusKey("~Esc~ Close", kbEsc, cmClose, nullptr)))),
      HintDef(hcReviewLastExam, "Review the questions missed in the last exam",
      // The study record's window and menu items.
      NewStatusDef(hcProgressWindow, hcProgressWindow, help(
          NewStatusKey("~Esc~ Close", kbEsc, cmClose, nullptr)),
      HintDef(hcDueReview, "Practice the questions that are due for review",
      HintDef(hcProgress, "Your exam scores and reading so far",
      NewStatusDef(99, 0xFFFF, help(
          NewStatusKey("", kbF10, cmMenu,
          NewStatusKey("", kbCtrlF5, cmResize, nullptr))),
      HintDef(hcAbout, "Show version and copyright information",
      HintDef(hcGlossary, "Glossary of terms used in the course",
      HintDef(hcPrinciplesStudy, "Reviews the basics of real estate law and brokerage",
      HintDef(hcValuationStudy, "Reviews the basics of real estate valuation",
      HintDef(hcFinanceStudy, "Reviews the basics of real estate finance",
      HintDef(hcSpecialStudy, "Reviews misc. ares of real estate principles & practice",
      HintDef(hcCalendar, "Display calendar",
      HintDef(hcCalculator, "Four function calculator",
      HintDef(hcExit, "Return to DOS",
      HintDef(hcSystemMenu, "System commands",
      HintDef(hcStrategies, "Strategies to aid in passing the real estate exam",
      HintDef(hcStudyMenu, "Study outline for real estate exam",
      HintDef(hcExamMenu, "Practice exams to aid in study",
      HintDef(hcTakeFinalExam, "Diagnostic Exam",
      NewStatusDef(hcMathSolution, hcMathSolution + 49,
          NewStatusKey(F1() + " Display Math Solution", kbF1, cmContextHelp, nullptr),
      HintDef(hcPrinciplesExam, "A 20 question exam on law, transfer, & agency.",
      HintDef(hcValuationExam, "A 20 question exam on real estate valuation.",
      HintDef(hcFinanceExam, "A 20 question exam on real estate finance.",
      HintDef(hcSpecialExam, "A 20 question exam on real estate special fields.",
      HintDef(hcIntroduction, "Information about this course.",
      HintDef(hcMathExam, "A 20 question exam on real estate math.",
      nullptr)))))))))))))))))))))))))))))))))));
  // clang-format on
  StatusLine = new TStatusLine(r, defs);
}
