// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The program's vocabulary: its commands and help contexts. A help context
// is also the number of the help topic that explains it.

#include <cstdint>

#include "platform/tv/views_constants.h"

// clang-format off
// Commands of the menus, the status lines and the windows.
constexpr std::uint16_t cmGlossary = 200, cmAbout = 201, cmCalculator = 202, cmContextHelp = 204,
                        cmMathExam = 207, cmPrinciplesExam = 208, cmValuationExam = 210,
                        cmFinanceExam = 211, cmSpecialExam = 212, cmFinalExam = 213,
                        cmIntroduction = 217, cmStrategies = 218, cmPrinciplesStudy = 219,
                        cmFinanceStudy = 220, cmValuationStudy = 221, cmSpecialStudy = 222,
                        cmPrevItem = 223, cmNextItem = 224, cmHideCalculator = 226, cmScore = 227;

// Help contexts.
constexpr std::uint16_t hcSystemMenu = 2, hcAbout = 3, hcIntroduction = 4, hcGlossary = 5,
                        hcGlossaryWindow = 6, hcCalendar = 7, hcCalculator = 8,
                        hcCalculatorWindow = 9, hcExit = 11, hcStudyMenu = 12,
                        hcStrategies = 14, hcPrinciplesStudy = 15, hcValuationStudy = 16,
                        hcFinanceStudy = 17, hcSpecialStudy = 18, hcExamMenu = 19,
                        hcPrinciplesExam = 20, hcValuationExam = 21, hcFinanceExam = 22,
                        hcSpecialExam = 23, hcMathExam = 24, hcFinalExam = 25,
                        hcTakeFinalExam = 26, hcIncorrect = 27, hcCorrect = 28,
                        hcPracticeExam = 30, hcStrategiesText = 31, hcIntroductionText = 32,
                        hcPrinciplesText = 33, hcValuationText = 34, hcFinanceText = 35,
                        hcSpecialText = 36, hcMathSolution = 37;
// clang-format on

// The review of the last exam: the menu command, greyed until an exam of
// this run has ended.
constexpr std::uint16_t cmReviewLastExam = 228;

// Contexts far above the fixed ones. A practice exam whose bank explains
// its questions gives its "Correct" and "Incorrect" boxes these plus the
// question's position (0 to 99): F1 there shows the explanation instead of
// a help topic. The review has a menu item and a window of its own.
constexpr std::uint16_t hcExplainCorrect = 1000, hcExplainIncorrect = 1100, hcExplainLast = 1199;
constexpr std::uint16_t hcReviewLastExam = 1200, hcReviewWindow = 1201;

// The study record: the practice exam of the questions due for review and
// the Progress window, each a menu command; their menu items' contexts and
// the window's.
constexpr std::uint16_t cmDueReview = 229, cmProgress = 230;
constexpr std::uint16_t hcDueReview = 1202, hcProgress = 1203, hcProgressWindow = 1204;
// The question whether a course section continues where it was left.
constexpr std::uint16_t hcResumePage = 1205;
// The help topic on terminals that keep keys for themselves (xfce4-terminal's
// F1 and F10, urxvt's Alt-S ...), reached from the topics on keys.
constexpr std::uint16_t hcTerminalKeys = 108;
