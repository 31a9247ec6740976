// SPDX-License-Identifier: BSD-2-Clause
#include "course/topic_registration.h"

#include "course/topic_index.h"
#include "course/topic_text.h"

constinit const TStreamRec RTopicText = StreamRec<TTopicText>(10000, "TTopicText");
constinit const TStreamRec RTopicIndex = StreamRec<TTopicIndex>(10001, "TTopicIndex");

void RegisterTopicTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterType(RTopicText);
  RegisterType(RTopicIndex);
}
