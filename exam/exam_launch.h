// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// How the application opens an exam window: on the desktop, not modal,
// with its help context; when the question file is unfit, a message box
// names the file and says why, and nothing opens.

#include <cstdint>
#include <string>

class TExamWindow;

// Takes the new window; true when it was inserted into the desktop.
bool OpenExamWindow(TExamWindow* window, std::uint16_t helpCtx);

// Runs the review of the last exam that ended (exam_review.h) modally on
// the desktop, in its help context; nothing before any exam has ended.
// `helpFile` holds the math exam's worked solutions (may be empty).
void RunLastExamReview(const std::string& helpFile);
