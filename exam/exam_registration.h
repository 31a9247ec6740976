// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The examination subsystem's start-up step: seeds the random generator
// of the practice exams' draw from the clock, and registers the stream
// types 1380 TQuestionText, 1381 TQuestion, 1382 TExamWindow, 1383
// TPracticeWindow. Only TQuestion is ever read or written. The framework's
// views have no stream form here, so the three view types keep their
// numbers taken (Get refuses them) and nothing else may claim them.
//
// Registers once; later calls do nothing. Question files also need the
// framework's collection (RegisterObjects).

#include "platform/tv/stream_registry.h"

extern const TStreamRec RQuestion;

void RegisterExamTypes();
