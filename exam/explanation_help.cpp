// SPDX-License-Identifier: BSD-2-Clause
#include "exam/explanation_help.h"

#include "common/commands.h"
#include "exam/exam_limits.h"
#include "exam/explanation_reader.h"

std::uint16_t ExplanationContextFor(bool right, int position) {
  return static_cast<std::uint16_t>((right ? hcExplainCorrect : hcExplainIncorrect) + position);
}

std::optional<ExplanationContext> ExplanationContextOf(std::uint16_t helpCtx) {
  if (helpCtx >= hcExplainCorrect && helpCtx < hcExplainCorrect + MaxQuestionsPerFile)
    return ExplanationContext{helpCtx - hcExplainCorrect, hcCorrect};
  if (helpCtx >= hcExplainIncorrect && helpCtx < hcExplainIncorrect + MaxQuestionsPerFile)
    return ExplanationContext{helpCtx - hcExplainIncorrect, hcIncorrect};
  return std::nullopt;
}

std::unique_ptr<TTopicText> ExplanationHelpPage(const std::string& baseName, const ExplanationContext& context) {
  std::unique_ptr<TTopicText> page = ReadExplanation(baseName, context.Position);
  if (!page) return nullptr;
  // An empty line, then the reference on a line of its own.
  const std::string line = "\r" + std::string(HelpOnThisBox);
  TCrossRefRec ref;
  ref.Target = static_cast<std::int16_t>(context.BoxTopic);
  ref.TextPos = static_cast<std::int16_t>(page->TextLength() + 2);
  ref.Length = static_cast<std::uint8_t>(HelpOnThisBox.size());
  page->AppendParagraph(TParagraphRec::New(0, line));
  page->AppendCrossRef(ref);
  return page;
}
