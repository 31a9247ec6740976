// SPDX-License-Identifier: BSD-2-Clause
#include "content_tool/preview_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/commands.h"
#include "app/tutor_app.h"
#include "course/context_help_window.h"
#include "course/course_window.h"
#include "exam/exam_registration.h"
#include "exam/question_draw.h"
#include "platform/screen/headless_screen.h"

namespace preview {

namespace {

struct Opening {
  const char* DataFile;
  std::uint16_t Command;
};

// What the menus open for each data file.
constexpr Opening kOpenings[] = {
    {"law.stm", cmPrinciplesExam},  {"appraisa.stm", cmValuationExam}, {"finance.stm", cmFinanceExam},
    {"special.stm", cmSpecialExam}, {"math.stm", cmMathExam},          {"exam.stm", cmFinalExam},
    {"about.hlp", cmIntroduction},  {"stra.hlp", cmStrategies},        {"law.hlp", cmPrinciplesStudy},
    {"finance.hlp", cmFinanceStudy}, {"valuatio.hlp", cmValuationStudy}, {"special.hlp", cmSpecialStudy},
    {"glossary.stm", cmGlossary},
};

std::uint16_t CommandFor(const std::string& dataFile) {
  for (const Opening& o : kOpenings)
    if (dataFile == o.DataFile) return o.Command;
  return 0;
}

// The current directory for as long as it lives.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) {
    char* cwd = getcwd(nullptr, 0);
    old_ = cwd ? cwd : ".";
    std::free(cwd);
    entered_ = chdir(dir.c_str()) == 0;
  }
  ~InDirectory() {
    if (entered_ && chdir(old_.c_str()) != 0) std::perror(old_.c_str());
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::string old_;
  bool entered_ = false;
};

// The course window on the desktop, if one is open.
TCourseWindow* CourseWindowShown() {
  for (TView* view : TProgram::DeskTop->Subviews())
    if (auto* window = dynamic_cast<TCourseWindow*>(view)) return window;
  return nullptr;
}

}  // namespace

textscreen::CellBuffer ShowInProgram(const std::string& dataDir, const PreviewSource& source, int item,
                                     bool explanation) {
  static const bool registered = (RegisterExamTypes(), true);
  (void)registered;
  InDirectory here(dataDir);

  textscreen::HeadlessScreen screen;
  screen.Clock().SetTimeOfDay({10, 30, 0, 0});
  std::unique_ptr<TTutorApp> app;
  textscreen::CellBuffer shown = screen.Shown();
  bool taken = false;
  int endings = 0;

  // The practice exam draws the author's question first.
  if (source.Kind == SourceKind::QuestionBank) {
    SetQuestionDrawForTesting([first = true, item](int count) mutable {
      const int position = first ? item : 0;
      first = false;
      return position < count ? position : 0;
    });
  }

  auto take = [&] {
    taken = true;
    app->Idle();
    app->UpdateScreen();
    shown = screen.Shown();
  };
  // Pages and final exam questions are reached by PgDn, terms by Down; a
  // practice exam has drawn its question already.
  std::vector<std::uint16_t> toItem;
  if (source.Kind == SourceKind::Course) toItem.assign(static_cast<std::size_t>(item - TCourseView::FirstPage), kbPgDn);
  if (source.Kind == SourceKind::QuestionBank && source.Bank == authoring::BankKind::FinalExam)
    toItem.assign(static_cast<std::size_t>(item), kbPgDn);
  if (source.Kind == SourceKind::Glossary) toItem.assign(static_cast<std::size_t>(item), kbDown);
  // An answer judged, and F1 in its verdict box.
  if (explanation && source.Kind == SourceKind::QuestionBank) toItem = {'A', kbEnter, kbF1};

  // The screen's hook runs whenever the program looks for input that is not
  // there: at every step, the next action once the last one has shown.
  enum class Step { CloseStartupHelp, Open, WaitForWindow, Settle } step = Step::CloseStartupHelp;
  int waits = 0;
  screen.OnInputExhausted([&] {
    if (!app) return;
    if (taken) {
      if (++endings > 200) {
        std::fprintf(stderr, "tamso-content: preview: the program did not end\n");
        std::exit(1);
      }
      screen.PushKey(kbF9);  // a final exam's report, which closes it
      screen.PushKey(kbEsc);
      screen.PushKey(kbAltX);
      return;
    }
    switch (step) {
      case Step::CloseStartupHelp:
        // The help that opens at start (its window, or the message that
        // there is no help file): the author's topic, or closed.
        if (!TView::TheTopView) return;
        if (source.Kind == SourceKind::Help) {
          if (auto* help = dynamic_cast<TContextHelpWindow*>(TView::TheTopView)) help->Viewer->ShowTopic(static_cast<std::int16_t>(item));
          take();
          return;
        }
        screen.PushKey(kbEsc);
        step = Step::Open;
        return;
      case Step::Open: {
        if (TView::TheTopView) return;  // the start-up help is still closing
        TEvent open;
        open.What = evCommand;
        open.Command = CommandFor(source.DataFile);
        app->PutEvent(open);
        step = Step::WaitForWindow;
        return;
      }
      case Step::WaitForWindow:
        // A window on the desktop, the modal glossary, or a message instead.
        if (TView::TheTopView || TProgram::DeskTop->Subviews().size() > 1 || ++waits > 20) {
          // The frame counts the pages as the record's course windows do.
          if (TCourseWindow* course = CourseWindowShown(); course && course->Viewer && course->Viewer->File)
            course->FollowPages(TCourseView::PageCountOf(*course->Viewer->File), {});
          for (std::uint16_t key : toItem) screen.PushKey(key);
          step = Step::Settle;
        }
        return;
      case Step::Settle: take(); return;
    }
  });
  app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{});
  app->Run();
  app.reset();
  screen.OnInputExhausted(nullptr);
  SetQuestionDrawForTesting({});
  return shown;
}

}  // namespace preview
