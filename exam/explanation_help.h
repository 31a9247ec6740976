// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// F1 in the "Correct" and "Incorrect" boxes of a practice exam whose bank
// explains its questions: the boxes carry a help context of their own for
// each question, and F1 there shows the question's explanation in the help
// window, with a cross reference below it to the box's usual help page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "course/topic_text.h"

// The shown text of the cross reference below an explanation.
inline constexpr std::string_view HelpOnThisBox = "Help on this box";

struct ExplanationContext {
  int Position = 0;            // of the question, in its file
  std::uint16_t BoxTopic = 0;  // the box's usual help topic (hcCorrect, hcIncorrect)
};

// The help context of the box that judges the question at `position`
// (0 to 99) right or wrong.
std::uint16_t ExplanationContextFor(bool right, int position);
// What an explanation context stands for; nothing for any other context.
std::optional<ExplanationContext> ExplanationContextOf(std::uint16_t helpCtx);

// The page for such a context: the explanation of that question of the
// bank baseName + ".stm", an empty line, and "Help on this box" leading to
// the box's topic. Null when the explanation cannot be read.
std::unique_ptr<TTopicText> ExplanationHelpPage(const std::string& baseName, const ExplanationContext& context);
