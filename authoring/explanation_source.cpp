// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/explanation_source.h"

#include <algorithm>
#include <memory>

#include "authoring/topic_body.h"

namespace authoring {

namespace {

constexpr std::string_view kCoursePrefix = "Course: ";
constexpr std::string_view kTitleOpen = ", \"";
constexpr std::string_view kTitleClose = "\".";

std::string Quoted(std::string_view s) { return "\"" + Cp437ToUtf8(std::string(s)) + "\""; }

std::string SectionNames() {
  std::string names;
  for (const CourseSection& s : CourseSections) names += (names.empty() ? "" : ", ") + std::string(s.Name);
  return names;
}

// The help window's text area as it opens: 46 columns, 14 rows for the
// explanation itself.
void CheckFit(const std::string& file, const ExplanationSource& source, CompiledTopic& compiled, Diagnostics& d) {
  TTopicText& topic = *compiled.Topic;
  topic.SetWrapWidth(HelpWindowColumns);
  const std::vector<int> lineOf = SourceLinesOfScreenLines(compiled);
  const int count = topic.LineCount();
  if (count > ExplanationRows) {
    d.Error(file, lineOf[ExplanationRows],
            "an explanation shows in " + std::to_string(ExplanationRows) + " lines of " +
                std::to_string(HelpWindowColumns) + " columns (the help window keeps two more for its cross "
                "reference); this one takes " + std::to_string(count) + ", from here on they do not fit");
  }
  for (int n = 1; n <= count; ++n) {
    std::string line = topic.LineAt(static_cast<std::int16_t>(n));
    line.erase(line.find_last_not_of(' ') + 1);
    if (static_cast<int>(line.size()) > HelpWindowColumns) {
      d.Error(file, lineOf[static_cast<std::size_t>(n - 1)],
              "this line is " + std::to_string(line.size()) + " wide; the help window shows an explanation in " +
                  std::to_string(HelpWindowColumns) + " columns");
    }
  }
  if (topic.CrossRefCount() > 0) {
    const auto first = static_cast<std::size_t>(topic.CrossRefs()[0].TextPos - 1);
    d.Error(file, first < compiled.LineOfByte.size() ? compiled.LineOfByte[first] : source.Line,
            "an explanation holds no cross reference: the program puts one below it (write \\{ for the character)");
  }
}

// The last paragraph: Course: <section>, "<page title>".
void CheckCourseLine(const std::string& file, const ExplanationSource& source, const CompiledTopic& compiled,
                     const CoursePageTitles* titles, Diagnostics& d) {
  const TParagraphRec* last = nullptr;
  int lastStart = 0;
  int at = 0;
  for (const TParagraphRec* p = compiled.Topic->FirstParagraph(); p != nullptr; at += p->TextLength, p = p->Next) {
    last = p;
    lastStart = at;
  }
  const int line = last != nullptr && static_cast<std::size_t>(lastStart) < compiled.LineOfByte.size()
                       ? compiled.LineOfByte[static_cast<std::size_t>(lastStart)]
                       : source.Line;
  std::string_view text = last != nullptr ? last->Text() : std::string_view();
  if (!text.empty() && text.back() == kCr) text.remove_suffix(1);
  const std::size_t open = text.find(kTitleOpen);
  if (last == nullptr || last->Wrap == 0 || !text.starts_with(kCoursePrefix) || open == std::string_view::npos ||
      !text.ends_with(kTitleClose) || open + kTitleOpen.size() > text.size() - kTitleClose.size()) {
    d.Error(file, line,
            "an explanation ends with a paragraph of its own: Course: <section>, \"<page title>\". (the sections: " +
                SectionNames() + ")");
    return;
  }
  const std::string_view section = text.substr(kCoursePrefix.size(), open - kCoursePrefix.size());
  const std::string_view title =
      text.substr(open + kTitleOpen.size(), text.size() - kTitleClose.size() - open - kTitleOpen.size());
  const auto known = std::find_if(CourseSections.begin(), CourseSections.end(),
                                  [&](const CourseSection& s) { return s.Name == section; });
  if (known == CourseSections.end()) {
    d.Error(file, line, Quoted(section) + " is no course section; the sections: " + SectionNames());
    return;
  }
  if (titles == nullptr) return;
  const auto pages = titles->find(section);
  if (pages == titles->end()) {
    d.Error(file, line, "there is no " + std::string(known->Source) + " to find the page " + Quoted(title) + " in");
  } else if (std::find(pages->second.begin(), pages->second.end(), title) == pages->second.end()) {
    d.Error(file, line,
            std::string(known->Source) + " has no page titled " + Quoted(title) +
                " (the title is the first | line of a .topic, written exactly)");
  }
}

}  // namespace

bool CompileExplanations(const std::string& file, const std::vector<ExplanationSource>& explanations,
                         const CoursePageTitles* titles, Diagnostics& diagnostics, std::vector<std::uint8_t>& fileBytes) {
  const bool any = std::any_of(explanations.begin(), explanations.end(), [](const ExplanationSource& e) { return e.Line > 0; });
  if (!any) return true;
  const std::size_t errorsBefore = diagnostics.All().size();
  // References are refused after compiling, with their own error.
  const TargetResolver anyTarget = [](std::string_view) -> std::optional<int> { return 0; };
  std::map<int, std::unique_ptr<TTopicText>> topics;
  for (std::size_t n = 0; n < explanations.size(); ++n) {
    const ExplanationSource& e = explanations[n];
    if (e.Line == 0) {
      diagnostics.Error(file, e.QuestionLine,
                        "the question has no Explanation:, though others of this file have one (every question of a "
                        "bank with explanations needs one)");
      continue;
    }
    CompiledTopic compiled = CompileTopicBody(e.Lines, file, anyTarget, diagnostics);
    CheckFit(file, e, compiled, diagnostics);
    CheckCourseLine(file, e, compiled, titles, diagnostics);
    topics.emplace(static_cast<int>(n), std::move(compiled.Topic));
  }
  if (diagnostics.All().size() != errorsBefore) return false;
  if (!WriteTopicFile(topics, fileBytes)) {
    diagnostics.Error(file, 0, "the explanation file could not be written in memory");
    return false;
  }
  return true;
}

}  // namespace authoring
