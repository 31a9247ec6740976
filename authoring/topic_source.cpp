// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/topic_source.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>

#include "authoring/topic_body.h"
#include "course/topic_file.h"
#include "course/topic_registration.h"
#include "exam/exam_limits.h"
#include "platform/tv/memory_stream.h"

namespace authoring {

namespace {

constexpr int kFirstSolution = FirstMathSolutionContext;
constexpr int kLastSolution = FirstMathSolutionContext + MaxMathQuestions - 1;
constexpr int kMaxTopic = TTopicIndex::MaxCount - 1;

bool IsBlank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

std::vector<std::string> Words(std::string_view t) {
  std::vector<std::string> words;
  std::istringstream in{std::string(t)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::optional<int> TopicNumber(std::string_view s) {
  if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const int n = std::stoi(std::string(s));
  if (n > kMaxTopic) return std::nullopt;
  return n;
}

bool IsName(std::string_view s) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (s.empty() || !letter(s[0])) return false;
  return std::all_of(s.begin(), s.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_'; });
}

struct SourceTopic {
  int Number = -1;  // -1 after an error in its .topic line
  std::string Name;
  std::string File;
  int Line = 0;  // of its .topic line; the first body line for an extra topic
  bool Extra = false;
  std::vector<SourceLine> Body;
};

std::vector<SourceTopic> ParseTopics(const SourceFile& source, Diagnostics& d) {
  std::vector<SourceTopic> topics;
  for (const SourceLine& l : source.Lines) {
    const std::string& t = l.Text;
    if (!t.empty() && t[0] == '.') {
      const std::vector<std::string> words = Words(t);
      if (words.empty() || words[0] != ".topic") {
        d.Error(source.Path, l.Number,
                "unknown directive \"" + Cp437ToUtf8(words.empty() ? t : words[0]) +
                    "\" (a topic file knows .topic; write \\. for a text line that begins with a full stop)");
        continue;
      }
      SourceTopic topic;
      topic.File = source.Path;
      topic.Line = l.Number;
      if (words.size() < 2) {
        d.Error(source.Path, l.Number, ".topic needs a number: .topic N [name]");
      } else if (std::optional<int> n = TopicNumber(words[1])) {
        topic.Number = *n;
      } else {
        d.Error(source.Path, l.Number, "a topic number is a whole number from 0 to 16382, not \"" + Cp437ToUtf8(words[1]) + "\"");
      }
      if (words.size() >= 3) {
        if (IsName(words[2])) {
          topic.Name = words[2];
        } else {
          d.Error(source.Path, l.Number, "a topic's name begins with a letter and holds letters, digits, - and _ only");
        }
      }
      if (words.size() > 3) d.Error(source.Path, l.Number, ".topic takes a number and at most one name");
      topics.push_back(std::move(topic));
      continue;
    }
    if (topics.empty()) {
      if (!IsBlank(t) && t[0] != ';') d.Error(source.Path, l.Number, "text before the first .topic");
      continue;
    }
    topics.back().Body.push_back(l);
  }
  return topics;
}

// A page must show whole in the course window, which wraps at its width.
void CheckCoursePage(const SourceTopic& source, CompiledTopic& compiled, Diagnostics& d) {
  TTopicText& topic = *compiled.Topic;
  topic.SetWrapWidth(CoursePageColumns);
  const std::vector<int> lineOf = SourceLinesOfScreenLines(compiled);
  const int count = topic.LineCount();
  if (count > CoursePageLines) {
    d.Error(source.File, lineOf[CoursePageLines],
            "a course page shows 21 lines; topic " + std::to_string(source.Number) + " runs to " +
                std::to_string(count) + " lines, from here on they are not shown");
  }
  for (int n = 1; n <= count; ++n) {
    std::string line = topic.LineAt(static_cast<std::int16_t>(n));
    line.erase(line.find_last_not_of(' ') + 1);
    if (static_cast<int>(line.size()) > CoursePageColumns) {
      d.Error(source.File, lineOf[static_cast<std::size_t>(n - 1)],
              "a course page shows 74 columns; this line is " + std::to_string(line.size()) +
                  " wide as the course window wraps it");
    }
  }
}

// A cross reference is chosen and coloured on the line where it begins, so
// it must not be broken by the help window's wrap at its first width.
void CheckHelpReferences(const SourceTopic& source, CompiledTopic& compiled, Diagnostics& d) {
  TTopicText& topic = *compiled.Topic;
  std::string text;
  for (const TParagraphRec* p = topic.FirstParagraph(); p != nullptr; p = p->Next) text += p->Text();
  topic.SetWrapWidth(HelpWindowColumns);
  for (int k = 1; k <= topic.CrossRefCount(); ++k) {
    const TCrossRefPlace place = topic.CrossRefAt(static_cast<std::int16_t>(k));
    if (static_cast<std::size_t>(place.Column + place.Length) <= topic.LineAt(place.Line).size()) continue;
    const auto first = static_cast<std::size_t>(topic.CrossRefs()[static_cast<std::size_t>(k - 1)].TextPos - 1);
    const int line = first < compiled.LineOfByte.size() ? compiled.LineOfByte[first] : source.Line;
    d.Error(source.File, line,
            "the cross reference \"" + Cp437ToUtf8(text.substr(std::min(first, text.size()), place.Length)) +
                "\" is broken across two lines where the help window wraps topic " + std::to_string(source.Number) +
                " at " + std::to_string(HelpWindowColumns) + " columns; reword the text before it so that it stays whole");
  }
}

bool HasErrorsFor(const Diagnostics& d, const std::string& file) {
  return std::any_of(d.All().begin(), d.All().end(), [&](const Diagnostic& e) { return e.File == file; });
}

// Checks the topics as a set, compiles their bodies and, when no error has
// been found since `errorsBefore` and `clean` holds, writes the file.
bool Assemble(std::vector<SourceTopic>& topics, TopicFileKind kind, Diagnostics& d, std::size_t errorsBefore,
              bool clean, std::vector<std::uint8_t>& fileBytes) {
  std::map<int, const SourceTopic*> byNumber;
  std::map<std::string, int> byName;
  for (const SourceTopic& t : topics) {
    if (t.Number < 0) continue;
    auto [it, fresh] = byNumber.emplace(t.Number, &t);
    if (!fresh) {
      d.Error(t.File, t.Line, "topic " + std::to_string(t.Number) + " is given twice (first at " + it->second->File +
                                  ":" + std::to_string(it->second->Line) + ")");
    }
    if (!t.Name.empty() && !byName.emplace(t.Name, t.Number).second) {
      d.Error(t.File, t.Line, "the name " + t.Name + " is given to two topics");
    }
  }

  if (kind == TopicFileKind::Course) {
    int expected = 3;
    for (const SourceTopic& t : topics) {
      if (t.Number >= 0 && t.Number != expected) {
        d.Error(t.File, t.Line,
                "course topics are numbered 3, 4, 5, ... in order without gaps: expected .topic " +
                    std::to_string(expected) + " here");
      }
      expected = (t.Number >= 0 ? t.Number : expected) + 1;
    }
  } else {
    for (const SourceTopic& t : topics) {
      if (t.Extra || t.Number < kFirstSolution || t.Number > kLastSolution) continue;
      d.Error(t.File, t.Line, "help topics 37 to 86 are the worked math solutions, written under Solution: in exams/math.txt");
    }
  }

  const TargetResolver resolve = [&](std::string_view target) -> std::optional<int> {
    if (std::optional<int> n = TopicNumber(target)) {
      if (byNumber.count(*n) != 0) return n;
      return std::nullopt;
    }
    auto it = byName.find(std::string(target));
    if (it == byName.end()) return std::nullopt;
    return it->second;
  };

  std::map<int, std::unique_ptr<TTopicText>> compiled;
  for (const SourceTopic& t : topics) {
    CompiledTopic c = CompileTopicBody(t.Body, t.File, resolve, d);
    if (kind == TopicFileKind::Course) CheckCoursePage(t, c, d);
    if (kind == TopicFileKind::Help) CheckHelpReferences(t, c, d);
    if (t.Number >= 0) compiled.emplace(t.Number, std::move(c.Topic));
  }
  if (d.All().size() != errorsBefore || !clean) return false;
  if (!WriteTopicFile(compiled, fileBytes)) {
    d.Error(topics.empty() ? "" : topics.front().File, 0, "the topic file could not be written in memory");
    return false;
  }
  return true;
}

// A reader whose missing topics come back as nothing, so that a dump can
// tell them from empty ones.
class TDumpReader : public TTopicFile {
 public:
  using TTopicFile::TTopicFile;
  std::unique_ptr<TTopicText> MissingTopic() override { return nullptr; }
};

bool HasSignature(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() > 4 && std::memcmp(bytes.data(), "FBHF", 4) == 0;
}

std::string BodyText(const TTopicText& topic) {
  std::string text;
  for (const std::string& line : DumpTopicBody(topic)) text += Cp437ToUtf8(line) + "\n";
  return text;
}

// The text as the source reader would give it: UTF-8 lines to code page 437.
std::vector<SourceLine> SourceLines(const std::string& text, const std::string& file, Diagnostics& d) {
  std::vector<SourceLine> lines;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    lines.push_back({number, Utf8ToCp437(line, file, number, d)});
  }
  return lines;
}

}  // namespace

const TopicFileSource* TopicFileForDataFile(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const TopicFileSource& f : TopicFiles) {
    if (f.DataFile == name) return &f;
  }
  return nullptr;
}

bool WriteTopicFile(const std::map<int, std::unique_ptr<TTopicText>>& topics, std::vector<std::uint8_t>& fileBytes) {
  RegisterTopicTypes();
  auto stream = std::make_unique<TMemoryStream>();
  TMemoryStream& memory = *stream;
  TTopicFile file(std::move(stream));
  for (const auto& [number, topic] : topics) {
    if (!file.AppendTopic(static_cast<std::int16_t>(number), *topic)) return false;
  }
  file.WriteBack();
  if (memory.Status != stOk) return false;
  fileBytes = memory.Data();
  return true;
}

std::vector<std::string> PageTitles(const SourceFile& course) {
  Diagnostics ignored;  // the course file's own compile reports its errors
  std::vector<std::string> titles;
  for (const SourceTopic& topic : ParseTopics(course, ignored)) {
    for (const SourceLine& line : topic.Body) {
      if (IsBlank(line.Text) || line.Text[0] == ';') continue;
      if (line.Text[0] == '|' && !IsBlank(line.Text.substr(1))) {
        const std::size_t first = line.Text.find_first_not_of(' ', 1);
        titles.push_back(line.Text.substr(first, line.Text.find_last_not_of(' ') + 1 - first));
      }
      break;
    }
  }
  return titles;
}

bool CompileCourseFile(const SourceFile& source, Diagnostics& diagnostics, std::vector<std::uint8_t>& fileBytes) {
  // Errors found while reading the source (code page 437) count too.
  const bool clean = !HasErrorsFor(diagnostics, source.Path);
  const std::size_t errorsBefore = diagnostics.All().size();
  std::vector<SourceTopic> topics = ParseTopics(source, diagnostics);
  return Assemble(topics, TopicFileKind::Course, diagnostics, errorsBefore, clean, fileBytes);
}

bool CompileHelpFile(const SourceFile* source, const std::vector<ExtraTopic>& extras, Diagnostics& diagnostics,
                     std::vector<std::uint8_t>& fileBytes) {
  bool clean = source == nullptr || !HasErrorsFor(diagnostics, source->Path);
  const std::size_t errorsBefore = diagnostics.All().size();
  std::vector<SourceTopic> topics;
  if (source != nullptr) topics = ParseTopics(*source, diagnostics);
  for (const ExtraTopic& e : extras) {
    if (HasErrorsFor(diagnostics, e.File)) clean = false;
    SourceTopic t;
    t.Number = e.Number;
    t.File = e.File;
    t.Line = e.Lines.empty() ? 0 : e.Lines.front().Number;
    t.Extra = true;
    t.Body = e.Lines;
    if (t.Number < kFirstSolution || t.Number > kLastSolution) {
      diagnostics.Error(t.File, t.Line, "help topic " + std::to_string(t.Number) + " is not one of the math solutions 37 to 86");
      t.Number = -1;
    }
    topics.push_back(std::move(t));
  }
  return Assemble(topics, TopicFileKind::Help, diagnostics, errorsBefore, clean, fileBytes);
}

std::string DumpTopicFile(const std::vector<std::uint8_t>& fileBytes, const std::string& fileName, TopicFileKind kind,
                          Diagnostics& diagnostics) {
  if (!HasSignature(fileBytes)) {
    diagnostics.Error(fileName, 0, "not a topic file: it does not begin with FBHF");
    return {};
  }
  TDumpReader reader(std::make_unique<TMemoryStream>(fileBytes));
  std::ostringstream out;
  std::vector<ExtraTopic> solutions;
  out << "; " << fileName << " as source text\n";
  for (int n = 0; n < reader.Index().Count(); ++n) {
    if (reader.Index().PositionOf(n) <= 0) continue;
    std::unique_ptr<TTopicText> topic = reader.TopicAt(static_cast<std::int16_t>(n));
    if (topic == nullptr) {
      diagnostics.Error(fileName, 0, "topic " + std::to_string(n) + " does not read: the file is damaged");
      continue;
    }
    const std::string body = BodyText(*topic);
    if (kind == TopicFileKind::Help && n >= kFirstSolution && n <= kLastSolution) {
      solutions.push_back({n, fileName, SourceLines(body, fileName, diagnostics)});
      continue;
    }
    out << "\n.topic " << n << '\n' << body;
  }
  if (!solutions.empty()) {
    out << "\n; Topics " << solutions.front().Number << " to " << solutions.back().Number
        << " are the worked math solutions: their source is the Solution: text in exams/math.txt.\n";
  }
  const std::string text = out.str();

  // The proof: the text builds the same bytes.
  Diagnostics rebuild;
  SourceFile again{fileName, SourceLines(text, fileName, rebuild)};
  std::vector<std::uint8_t> bytes;
  const bool built = kind == TopicFileKind::Course ? CompileCourseFile(again, rebuild, bytes)
                                                   : CompileHelpFile(&again, solutions, rebuild, bytes);
  if (!built) {
    for (const Diagnostic& e : rebuild.All()) {
      diagnostics.Error(fileName, 0, "its source text would not build: line " + std::to_string(e.Line) + ": " + e.Message);
    }
  } else if (bytes != fileBytes) {
    const auto diff = std::mismatch(bytes.begin(), bytes.end(), fileBytes.begin(), fileBytes.end());
    diagnostics.Error(fileName, 0,
                      "its source text builds other bytes (from byte " + std::to_string(diff.first - bytes.begin()) +
                          " on): this compiler did not write the file, and source cannot say all it holds");
  }
  return text;
}

std::map<int, std::string> DumpTopicBodies(const std::vector<std::uint8_t>& fileBytes, int first, int last,
                                           Diagnostics& diagnostics, const std::string& fileName) {
  std::map<int, std::string> bodies;
  if (!HasSignature(fileBytes)) {
    diagnostics.Error(fileName, 0, "not a topic file: it does not begin with FBHF");
    return bodies;
  }
  TDumpReader reader(std::make_unique<TMemoryStream>(fileBytes));
  for (int n = std::max(first, 0); n <= last && n < reader.Index().Count(); ++n) {
    if (reader.Index().PositionOf(n) <= 0) continue;
    std::unique_ptr<TTopicText> topic = reader.TopicAt(static_cast<std::int16_t>(n));
    if (topic == nullptr) {
      diagnostics.Error(fileName, 0, "topic " + std::to_string(n) + " does not read: the file is damaged");
      continue;
    }
    bodies.emplace(n, BodyText(*topic));
  }
  return bodies;
}

}  // namespace authoring
