// SPDX-License-Identifier: BSD-2-Clause
#include "exam/review_page.h"

#include <algorithm>
#include <cstdint>

namespace {

// The exam panes break lines only where the width demands; here a CR or
// LF would end a line, so they become spaces.
std::string AsRunningText(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

void Append(TTopicText& page, std::uint8_t wrap, const std::string& text) {
  page.AppendParagraph(TParagraphRec::New(wrap, text + "\r"));
}

void AppendBlankLine(TTopicText& page) { page.AppendParagraph(TParagraphRec::New(0, std::string_view("\r"))); }

// The paragraphs of `topic` behind those of `page`, its references moved
// along with them.
void AppendTopic(TTopicText& page, const TTopicText& topic) {
  const int before = page.TextLength();
  for (const TParagraphRec* p = topic.FirstParagraph(); p; p = p->Next)
    page.AppendParagraph(TParagraphRec::New(p->Wrap, p->Text()));
  for (TCrossRefRec ref : topic.CrossRefs()) {
    ref.TextPos = static_cast<std::int16_t>(ref.TextPos + before);
    page.AppendCrossRef(ref);
  }
}

std::string ChoiceLine(const char* label, const MissedQuestion& m, int choice) {
  if (choice < 1 || choice > 4) return std::string(label) + "none";
  return std::string(label) + static_cast<char>('A' + choice - 1) + "  " +
         AsRunningText(m.Answers[static_cast<std::size_t>(choice - 1)]);
}

// `line` broken at spaces into lines of at most `width`, the second and
// later indented to stand under the answer's text: one unwrapped
// paragraph, so that the indent stays.
std::string HangingLines(const std::string& line, int width) {
  const std::size_t indent = AnswerTextColumn;
  std::string out;
  std::size_t start = 0;
  bool first = true;
  while (start < line.size()) {
    const std::size_t room = static_cast<std::size_t>(std::max<int>(width, AnswerTextColumn + 10)) - (first ? 0 : indent);
    std::size_t end = line.size();
    if (line.size() - start > room) {
      end = line.rfind(' ', start + room);
      if (end == std::string::npos || end <= start) end = start + room;
    }
    if (!first) out += std::string(indent, ' ');
    out += line.substr(start, end - start) + "\r";
    start = end;
    while (start < line.size() && line[start] == ' ') ++start;
    first = false;
  }
  return out;
}

}  // namespace

std::string ReviewHeader(const ExamReview& review, int index) {
  const MissedQuestion& m = review.Missed[static_cast<std::size_t>(index)];
  std::string where = "question " + std::to_string(m.Number) + " of " + std::to_string(review.Asked);
  if (!m.Section.empty()) where += ", " + m.Section;
  return "Missed question " + std::to_string(index + 1) + " of " + std::to_string(review.Missed.size()) + "  (" +
         where + ")";
}

std::string YourAnswerLine(const MissedQuestion& m) { return ChoiceLine("Your answer:  ", m, m.Choice); }

std::string RightAnswerLine(const MissedQuestion& m) { return ChoiceLine("Right answer: ", m, m.RightChoice); }

std::unique_ptr<TTopicText> ReviewPage(const ExamReview& review, int index, const TTopicText* explanation,
                                       int width) {
  auto page = std::make_unique<TTopicText>();
  if (index < 0 || index >= static_cast<int>(review.Missed.size())) return page;
  const MissedQuestion& m = review.Missed[static_cast<std::size_t>(index)];
  Append(*page, 0, ReviewHeader(review, index));
  AppendBlankLine(*page);
  Append(*page, 1, AsRunningText(m.QuestionText));
  if (!m.QuestionMore.empty()) Append(*page, 1, AsRunningText(m.QuestionMore));
  AppendBlankLine(*page);
  page->AppendParagraph(TParagraphRec::New(0, HangingLines(YourAnswerLine(m), width)));
  page->AppendParagraph(TParagraphRec::New(0, HangingLines(RightAnswerLine(m), width)));
  AppendBlankLine(*page);
  if (explanation)
    AppendTopic(*page, *explanation);
  else
    Append(*page, 1, NoExplanationText);
  return page;
}

std::unique_ptr<TTopicText> NothingMissedPage() {
  auto page = std::make_unique<TTopicText>();
  Append(*page, 0, NothingMissedHeader);
  AppendBlankLine(*page);
  Append(*page, 1, NothingMissedText);
  return page;
}
