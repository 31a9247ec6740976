// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The test-wise cues of a question bank, which let a learner score without
// knowing the answers: the score of always choosing the longest choice,
// keys piled on a few letters, a key that stands out by its length, and a
// stem that names the key of another question of the same file.
//
// A bank of 20 questions or more fails when the longest choice scores above
// 30% (a key that ties with others for longest counts its share: 1/2 with
// one other) or when a letter is the key of fewer than 20% or more than 30%
// of its questions. A key longer than every other choice by a quarter and
// by 10 characters or more, and a stem (Q: or More:) that holds a two-word
// phrase that is the whole key of another question (ignoring letter case
// and a final full stop), are warnings.

#include <array>
#include <string>
#include <vector>

#include "authoring/diagnostics.h"

namespace authoring {

// One question as the checks see it; texts in code page 437.
struct CueQuestion {
  struct Text {
    std::string Value;
    int Line = 0;  // of its field in the source
  };
  std::array<Text, 4> Choices;  // A to D
  int Key = 0;                  // 0 to 3: A to D
  std::array<Text, 2> Stems;    // Q: and More:
};

inline constexpr int CueRulesFrom = 20;  // smaller banks are exempt from the two failures
inline constexpr int MaxLongestChoicePercent = 30;
inline constexpr int MinKeyLetterPercent = 20;
inline constexpr int MaxKeyLetterPercent = 30;

// Whether the two failures stop the build or only warn.
enum class CueFailures { Errors, Warnings };

struct CueFigures {
  int Questions = 0;
  // What always choosing the longest choice scores, in twelfths of a
  // question (a share of 1/1, 1/2, 1/3 or 1/4 is a whole number of them).
  int LongestChoiceTwelfths = 0;
  std::array<int, 4> KeyLetters{};  // how many keys are A, B, C, D

  double LongestChoicePercent() const { return Questions == 0 ? 0 : 100.0 * LongestChoiceTwelfths / (12.0 * Questions); }
};

CueFigures MeasureCues(const std::vector<CueQuestion>& questions);

// Notes the file's figures, and reports every rule above that it breaks,
// naming `file` (and the line, for the warnings).
void CheckAnswerCues(const std::string& file, const std::vector<CueQuestion>& questions, CueFailures failures,
                     Diagnostics& diagnostics);

}  // namespace authoring
