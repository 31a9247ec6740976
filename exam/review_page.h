// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The pages of the review window, made as topics in memory: for each
// missed question a header, the question, the learner's answer and the
// right one, then the explanation.

#include <memory>
#include <string>

#include "course/topic_text.h"
#include "exam/exam_review.h"

// "Missed question 3 of 7  (question 12 of 20)", with the section after
// the number in the final exam.
std::string ReviewHeader(const ExamReview& review, int index);

// "Your answer:  B  <its text>" or "Your answer:  none";
// "Right answer: D  <its text>".
std::string YourAnswerLine(const MissedQuestion& missed);
std::string RightAnswerLine(const MissedQuestion& missed);

// Where the answer's text begins in those lines; a longer answer goes on
// in lines indented so far.
inline constexpr int AnswerTextColumn = 17;

// Page `index` (from 0) of the missed questions, for a view `width`
// columns wide; `explanation` (may be null: a line says that none is
// available) is copied in at its end.
std::unique_ptr<TTopicText> ReviewPage(const ExamReview& review, int index, const TTopicText* explanation,
                                       int width);

// The one page of a review in which nothing was missed.
std::unique_ptr<TTopicText> NothingMissedPage();

inline constexpr const char* NoExplanationText = "No explanation is available for this question.";
inline constexpr const char* NothingMissedHeader = "No missed questions";
inline constexpr const char* NothingMissedText = "Every answer in this exam was right: there is nothing to review.";
