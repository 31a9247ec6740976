// SPDX-License-Identifier: BSD-2-Clause
#include "exam/exam_registration.h"

#include "exam/question.h"
#include "exam/question_draw.h"
#include "platform/os/clock.h"

constinit const TStreamRec RQuestion = StreamRec<TQuestion>(QuestionStreamType, "TQuestion");

void RegisterExamTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  SeedQuestionDraw(os::SystemClock().Now());
  RegisterType(ReservedStreamRec(1380, "TQuestionText (a view: no stream form)"));
  RegisterType(RQuestion);
  RegisterType(ReservedStreamRec(1382, "TExamWindow (a window: no stream form)"));
  RegisterType(ReservedStreamRec(1383, "TPracticeWindow (a window: no stream form)"));
}
