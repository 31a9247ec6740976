// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/question_source.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>

#include "authoring/arithmetic.h"
#include "authoring/field_text.h"
#include "exam/exam_limits.h"
#include "exam/exam_registration.h"
#include "exam/final_exam_sections.h"
#include "exam/question.h"
#include "exam/question_file.h"
#include "exam/question_text_wrap.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"

namespace authoring {

namespace {

// The fields of a question in source, in the order a dump writes them.
struct SourceField {
  const char* Tag;
  TQuestion::Field Field;
  int Width, Lines;  // the pane the field is shown in
};
constexpr SourceField kFields[] = {
    {"Q", TQuestion::fQuestionText, 75, 4},  {"More", TQuestion::fQuestionMore, 75, 3},
    {"A", TQuestion::fAnswerA, 66, 2},       {"B", TQuestion::fAnswerB, 66, 2},
    {"C", TQuestion::fAnswerC, 66, 2},       {"D", TQuestion::fAnswerD, 66, 2},
    {"Answer", TQuestion::fCorrectAnswer, 0, 0},
};
constexpr int kCheck = TQuestion::FieldCount;  // tags after the record's own
constexpr int kSolution = kCheck + 1;
constexpr int kExplanation = kSolution + 1;
constexpr int kTagCount = kExplanation + 1;

constexpr std::size_t kMaxField = 255;
constexpr std::size_t kDumpWidth = 76;

const char* TagName(int tag) {
  if (tag == kCheck) return "Check";
  if (tag == kSolution) return "Solution";
  if (tag == kExplanation) return "Explanation";
  return kFields[tag].Tag;
}

std::string Quoted(const std::string& s) { return "\"" + Cp437ToUtf8(s) + "\""; }

struct SourceQuestion {
  int Line = 0;  // of its .question
  std::string Text[kTagCount];
  int TagLine[kTagCount] = {};  // 0: not given
  std::vector<SourceLine> Solution;
  std::vector<SourceLine> Explanation;
};

struct SourceSection {
  std::string Name;
  int Line = 0;
  int First = 0;  // position of its first question
};

class BankParser {
 public:
  BankParser(const SourceFile& source, BankKind kind, Diagnostics& diagnostics)
      : source_(source), kind_(kind), d_(diagnostics) {}

  void Run() {
    for (const SourceLine& line : source_.Lines) Line(line);
    Close();
  }

  std::vector<SourceQuestion> Questions;
  std::vector<SourceSection> Sections;

 private:
  void Error(int line, const std::string& message) { d_.Error(source_.Path, line, message); }

  void Line(const SourceLine& line) {
    const std::string& t = line.Text;
    if (topicText_ != nullptr) {
      if (!t.empty() && t[0] == '.') {
        topicText_ = nullptr;  // a directive ends a solution or an explanation
      } else {
        if (t.empty() || t[0] != ';') topicText_->push_back(line);
        return;
      }
    }
    if (t.find_first_not_of(' ') == std::string::npos) {
      open_ = -1;  // a blank line ends a field
      return;
    }
    if (t[0] == ';') return;
    if (t[0] == '.') return Directive(line);
    if (t[0] == ' ') {
      if (open_ < 0) return Error(line.Number, "an indented line continues a field; this one follows no field");
      AppendContinuation(Questions.back().Text[open_], t);
      return;
    }
    Field(line);
  }

  void Directive(const SourceLine& line) {
    open_ = -1;
    const std::string& t = line.Text;
    const std::size_t end = std::min(t.find(' '), t.size());
    const std::string word = t.substr(0, end);
    const std::string rest = t.substr(std::min(t.find_first_not_of(' ', end), t.size()));
    if (word == ".question") {
      if (!rest.empty()) Error(line.Number, ".question takes nothing after it");
      Close();
      Questions.emplace_back();
      Questions.back().Line = line.Number;
      inQuestion_ = true;
      return;
    }
    if (word == ".section") {
      if (kind_ != BankKind::FinalExam) return Error(line.Number, ".section belongs in the final exam file only");
      Close();
      Sections.push_back({rest, line.Number, static_cast<int>(Questions.size())});
      inQuestion_ = false;
      return;
    }
    Error(line.Number, "unknown directive " + Quoted(word) + " (a question file knows .question" +
                           std::string(kind_ == BankKind::FinalExam ? " and .section" : "") + ")");
  }

  void Field(const SourceLine& line) {
    const std::string& t = line.Text;
    const std::size_t colon = t.find(':');
    int tag = -1;
    for (int i = 0; i < kTagCount && colon != std::string::npos; ++i) {
      if (t.compare(0, colon, TagName(i)) == 0) tag = i;
    }
    const bool math = kind_ == BankKind::Math;
    if (tag < 0) {
      return Error(line.Number, std::string("expected a field: Q:, More:, A: to D:, Answer:") +
                                    (math ? ", Check: or Solution:" : " or Explanation:") +
                                    " (or an indented continuation)");
    }
    if ((tag == kCheck || tag == kSolution) && !math) {
      return Error(line.Number, std::string(TagName(tag)) + ": belongs in the math file only");
    }
    if (tag == kExplanation && math) {
      return Error(line.Number, "Explanation: belongs in the other question files; a math question has its Solution:");
    }
    if (!inQuestion_) return Error(line.Number, "a field outside a question (a question begins with .question)");
    SourceQuestion& q = Questions.back();
    if (q.TagLine[tag] != 0) {
      return Error(line.Number, std::string(TagName(tag)) + ": given twice in one question (first on line " +
                                    std::to_string(q.TagLine[tag]) + ")");
    }
    std::string value = t.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    q.TagLine[tag] = line.Number;
    if (tag == kSolution) {
      if (!value.empty()) q.Solution.push_back({line.Number, value});
      topicText_ = &q.Solution;
      return;
    }
    if (tag == kExplanation) {
      if (value.find_first_not_of(' ') != std::string::npos) {
        Error(line.Number, "Explanation: stands alone on its line; the explanation follows on the lines below it");
      }
      topicText_ = &q.Explanation;
      return;
    }
    q.Text[tag] = value;
    open_ = tag;
  }

  // Ends the question being read, if any.
  void Close() {
    open_ = -1;
    topicText_ = nullptr;
    if (Questions.empty()) return;
    for (std::vector<SourceLine>* text : {&Questions.back().Solution, &Questions.back().Explanation}) {
      while (!text->empty() && text->back().Text.find_first_not_of(' ') == std::string::npos) text->pop_back();
    }
  }

  const SourceFile& source_;
  BankKind kind_;
  Diagnostics& d_;
  int open_ = -1;            // the field that an indented line continues
  bool inQuestion_ = false;  // a .question began, and no .section since
  std::vector<SourceLine>* topicText_ = nullptr;  // the solution or explanation being read
};

void CheckMath(const SourceFile& source, const SourceQuestion& q, int choice, Diagnostics& d) {
  const int line = q.TagLine[kCheck];
  if (line == 0) return d.Error(source.Path, q.Line, "a math question needs a Check: line");
  std::string why;
  const std::optional<double> value = EvaluateArithmetic(q.Text[kCheck], why);
  if (!value) return d.Error(source.Path, line, "Check: is not arithmetic of + - * / ( ) and numbers: " + why);
  char shown[64];
  std::snprintf(shown, sizeof shown, "%.10g", *value);
  if (choice > 0 && !TextShows(q.Text[TQuestion::fAnswerA + choice - 1], *value)) {
    d.Error(source.Path, line,
            std::string("Check: value ") + shown + " is not a number of the correct choice " + char('A' + choice - 1));
  }
  for (int c = 1; c <= 4; ++c) {
    if (c != choice && TextShows(q.Text[TQuestion::fAnswerA + c - 1], *value)) {
      d.Error(source.Path, line, std::string("Check: value ") + shown + " also appears in choice " + char('A' + c - 1));
    }
  }
}

// Every rule for one question on its own.
void CheckQuestion(const SourceFile& source, BankKind kind, const SourceQuestion& q, Diagnostics& d) {
  for (const SourceField& f : kFields) {
    const int line = q.TagLine[f.Field];
    const std::string& text = q.Text[f.Field];
    if (line == 0) {
      if (f.Field != TQuestion::fQuestionMore) {
        d.Error(source.Path, q.Line,
                std::string("the question has no ") + f.Tag + ": field" +
                    (q.TagLine[kExplanation] != 0 ? " (Explanation: comes last: the lines below it are its text)" : ""));
      }
      continue;
    }
    const bool choice = f.Field >= TQuestion::fAnswerA && f.Field <= TQuestion::fAnswerD;
    if (choice && text.find_first_not_of(' ') == std::string::npos) {
      // The exams refuse a question file with an empty choice as damaged.
      d.Error(source.Path, line, std::string(f.Tag) + ": is empty; each of the four choices needs its text");
    } else if (text.size() > kMaxField) {
      d.Error(source.Path, line,
              std::string(f.Tag) + ": is " + std::to_string(text.size()) + " characters; a field holds at most 255");
    } else if (f.Lines > 0 && exam::LineCount(text, f.Width) > f.Lines) {
      d.Error(source.Path, line,
              std::string(f.Tag) + ": takes " + std::to_string(exam::LineCount(text, f.Width)) +
                  " lines in the exam window; it must fit " + std::to_string(f.Lines) + " lines of " +
                  std::to_string(f.Width) + " columns");
    }
  }
  int choice = 0;
  const std::string& answer = q.Text[TQuestion::fCorrectAnswer];
  if (q.TagLine[TQuestion::fCorrectAnswer] != 0) {
    if (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'D') {
      choice = answer[0] - 'A' + 1;
    } else {
      d.Error(source.Path, q.TagLine[TQuestion::fCorrectAnswer],
              "Answer: must be one letter A to D, not " + Quoted(answer));
    }
  }
  if (kind == BankKind::Math) {
    CheckMath(source, q, choice, d);
    if (q.TagLine[kSolution] == 0) d.Error(source.Path, q.Line, "a math question needs a Solution:");
  }
}

void CheckCount(const SourceFile& source, BankKind kind, int count, Diagnostics& d) {
  if (kind == BankKind::FinalExam) return;  // the sections decide
  if (count < QuestionsPerPracticeExam) {
    d.Error(source.Path, 0,
            "a practice bank needs at least " + std::to_string(QuestionsPerPracticeExam) + " questions; this one has " +
                std::to_string(count));
  }
  if (count > MaxQuestionsPerFile) {
    d.Error(source.Path, 0, "a practice bank holds at most 100 questions; this one has " + std::to_string(count));
  }
  if (kind == BankKind::Math && count > MaxMathQuestions) {
    d.Error(source.Path, 0,
            "the math file holds at most 50 questions (help contexts 37 to 86); this one has " +
                std::to_string(count));
  }
}

std::string SectionList() {
  std::string names;
  for (const ExamSection& s : FinalExamSections) {
    names += (names.empty() ? "" : ", ") + std::string(s.Name) + " (" + std::to_string(s.Size) + ")";
  }
  return names;
}

void CheckSections(const SourceFile& source, const std::vector<SourceSection>& sections, const std::vector<SourceQuestion>& questions,
                   Diagnostics& d) {
  const int count = static_cast<int>(questions.size());
  if (sections.empty() || sections[0].First > 0) {
    d.Error(source.Path, questions.empty() ? 0 : questions[0].Line,
            "the final exam begins with .section " + std::string(FinalExamSections[0].Name));
  }
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const SourceSection& s = sections[i];
    const int size = (i + 1 < sections.size() ? sections[i + 1].First : count) - s.First;
    if (i >= FinalExamSections.size()) {
      d.Error(source.Path, s.Line, "the final exam has " + std::to_string(FinalExamSections.size()) +
                                       " sections: " + SectionList());
      continue;
    }
    const ExamSection& want = FinalExamSections[i];
    if (s.Name != want.Name) {
      d.Error(source.Path, s.Line,
              "section " + std::to_string(i + 1) + " must be " + Quoted(std::string(want.Name)) + ", not " +
                  Quoted(s.Name) + " (the sections in order: " + SectionList() + ")");
    } else if (size != want.Size) {
      d.Error(source.Path, s.Line,
              "section " + Quoted(s.Name) + " has " + std::to_string(size) + " questions; the final exam's table gives it " +
                  std::to_string(want.Size));
    }
  }
  if (sections.size() < FinalExamSections.size()) {
    d.Error(source.Path, 0, "the final exam has " + std::to_string(sections.size()) + " of its " +
                                std::to_string(FinalExamSections.size()) + " sections: " + SectionList());
  }
}

// The questions whose key is a letter A to D, as the answer-cue checks see
// them.
std::vector<CueQuestion> CueQuestions(const std::vector<SourceQuestion>& questions) {
  std::vector<CueQuestion> out;
  for (const SourceQuestion& q : questions) {
    const std::string& answer = q.Text[TQuestion::fCorrectAnswer];
    if (answer.size() != 1 || answer[0] < 'A' || answer[0] > 'D') continue;
    CueQuestion c;
    c.Key = answer[0] - 'A';
    for (int i = 0; i < 4; ++i) {
      const int field = TQuestion::fAnswerA + i;
      c.Choices[static_cast<std::size_t>(i)] = {q.Text[field], q.TagLine[field]};
    }
    c.Stems[0] = {q.Text[TQuestion::fQuestionText], q.TagLine[TQuestion::fQuestionText]};
    c.Stems[1] = {q.Text[TQuestion::fQuestionMore], q.TagLine[TQuestion::fQuestionMore]};
    out.push_back(std::move(c));
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const QuestionBankFile* QuestionBankForDataFile(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = Lower(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (const QuestionBankFile& bank : QuestionBankFiles) {
    if (name == bank.DataFile) return &bank;
  }
  return nullptr;
}

bool CompileQuestionBank(const std::string& sourcePath, BankKind kind, Diagnostics& diagnostics,
                         std::vector<std::uint8_t>& fileBytes, std::vector<ExtraTopic>* mathSolutions,
                         const BankOptions& options, std::vector<std::uint8_t>* explanationFile) {
  // Characters that code page 437 lacks are reported, and the rules are
  // still checked on the rest, so that one run shows every error.
  Diagnostics reading;
  const SourceFile source = ReadSource(sourcePath, reading);
  for (const Diagnostic& e : reading.All()) diagnostics.Error(e.File, e.Line, e.Message);
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> explanations;
  std::vector<ExtraTopic> solutions;
  if (!CompileQuestionBank(source, kind, diagnostics, bytes, &solutions, options, &explanations) || reading.Any()) {
    return false;
  }
  fileBytes = std::move(bytes);
  if (explanationFile != nullptr) *explanationFile = std::move(explanations);
  if (mathSolutions != nullptr) mathSolutions->insert(mathSolutions->end(), solutions.begin(), solutions.end());
  return true;
}

bool CompileQuestionBank(const SourceFile& source, BankKind kind, Diagnostics& diagnostics,
                         std::vector<std::uint8_t>& fileBytes, std::vector<ExtraTopic>* mathSolutions,
                         const BankOptions& options, std::vector<std::uint8_t>* explanationFile) {
  Diagnostics d;
  BankParser parser(source, kind, d);
  parser.Run();
  for (const SourceQuestion& q : parser.Questions) CheckQuestion(source, kind, q, d);
  CheckCount(source, kind, static_cast<int>(parser.Questions.size()), d);
  if (kind == BankKind::FinalExam) CheckSections(source, parser.Sections, parser.Questions, d);
  CheckAnswerCues(source.Path, CueQuestions(parser.Questions), options.Cues, d);
  std::vector<ExplanationSource> explanationSources;
  for (const SourceQuestion& q : parser.Questions) {
    explanationSources.push_back({q.Line, q.TagLine[kExplanation], q.Explanation});
  }
  std::vector<std::uint8_t> explanations;
  CompileExplanations(source.Path, explanationSources, options.Titles, d, explanations);
  diagnostics.Append(d);
  if (d.Any()) return false;

  RegisterObjects();
  RegisterExamTypes();
  const int count = static_cast<int>(parser.Questions.size());
  TCollection questions(count, 0);
  for (const SourceQuestion& q : parser.Questions) {
    auto* record = new TQuestion;
    for (const SourceField& f : kFields) (*record)[f.Field] = q.Text[f.Field];
    record->CorrectAnswer = std::string(1, static_cast<char>('1' + (q.Text[TQuestion::fCorrectAnswer][0] - 'A')));
    questions.Insert(record);
  }
  TMemoryStream out;
  out.Put(&questions);
  if (out.Status != stOk) {
    diagnostics.Error(source.Path, 0, "the question file could not be written (stream status " +
                                          std::to_string(out.Status) + ")");
    return false;
  }
  fileBytes = out.Data();
  if (explanationFile != nullptr) *explanationFile = std::move(explanations);
  if (mathSolutions != nullptr && kind == BankKind::Math) {
    for (int p = 0; p < count; ++p) {
      mathSolutions->push_back({MathSolutionContext(p), source.Path, parser.Questions[static_cast<std::size_t>(p)].Solution});
    }
  }
  return true;
}

namespace {

// The Check: a dump writes: a number of the correct choice that no other
// choice shows, written without thousands separators.
std::optional<std::string> DerivedCheck(const TQuestion& q) {
  const int choice = q.CorrectChoice();
  if (choice == 0) return std::nullopt;
  for (const WrittenNumber& n : NumbersIn(q[static_cast<TQuestion::Field>(TQuestion::fAnswerA + choice - 1)])) {
    bool elsewhere = false;
    for (int c = 1; c <= 4; ++c) {
      if (c != choice && TextShows(q[static_cast<TQuestion::Field>(TQuestion::fAnswerA + c - 1)], n.Value)) elsewhere = true;
    }
    if (elsewhere) continue;
    std::string text;
    for (char ch : n.Text) {
      if (ch != ',') text += ch;
    }
    return text;
  }
  return std::nullopt;
}

void WriteField(std::ostringstream& out, const char* tag, const std::string& text) {
  const std::string head = std::string(tag) + ":";
  if (text.empty()) {
    out << head << '\n';
    return;
  }
  const std::vector<std::string> pieces = BreakForSource(text, kDumpWidth - head.size() - 1, kDumpWidth - 3);
  out << head << ' ' << Cp437ToUtf8(pieces[0]) << '\n';
  for (std::size_t i = 1; i < pieces.size(); ++i) out << "   " << Cp437ToUtf8(pieces[i]) << '\n';
}

}  // namespace

std::string DumpQuestionFile(const std::vector<std::uint8_t>& fileBytes, const std::string& fileName, BankKind kind,
                             Diagnostics& diagnostics, const std::map<int, std::string>* solutions,
                             const std::map<int, std::string>* explanations) {
  RegisterObjects();
  RegisterExamTypes();
  TMemoryStream in(fileBytes);
  const QuestionFileRead read = ReadQuestionFile(in);
  if (!read.Questions) {
    diagnostics.Error(fileName, 0,
                      read.Fault == QuestionFileFault::AbsentItem
                          ? "question " + std::to_string(read.FaultPosition + 1) + " is absent or not a question"
                      : read.Fault == QuestionFileFault::TooMany ? "more than 100 questions"
                                                                 : "not a question file, or damaged");
    return {};
  }
  std::ostringstream out;
  bool ok = true;
  for (int p = 0; p < read.Questions->Count(); ++p) {
    const auto& q = *static_cast<const TQuestion*>(read.Questions->At(p));
    const std::string where = "question " + std::to_string(p + 1) + ": ";
    for (const SourceField& f : kFields) {
      const std::size_t bad = FirstUnwritable(q[f.Field]);
      if (bad != std::string::npos) {
        diagnostics.Error(fileName, 0, where + f.Tag + ": holds character " +
                                           std::to_string(static_cast<unsigned char>(q[f.Field][bad])) +
                                           ", which source text cannot hold");
        ok = false;
      }
    }
    if (q.CorrectChoice() == 0) {
      diagnostics.Error(fileName, 0, where + "its correct answer " + Quoted(q.CorrectAnswer) + " is not 1 to 4");
      ok = false;
      continue;
    }
    if (kind == BankKind::FinalExam) {
      for (std::size_t s = 0; s < FinalExamSections.size(); ++s) {
        if (FinalExamSectionStart(static_cast<int>(s)) == p) out << ".section " << FinalExamSections[s].Name << "\n\n";
      }
    }
    out << ".question\n";
    for (const SourceField& f : kFields) {
      if (f.Field == TQuestion::fCorrectAnswer) {
        out << "Answer: " << static_cast<char>('A' + q.CorrectChoice() - 1) << '\n';
      } else if (f.Field != TQuestion::fQuestionMore || !q.QuestionMore.empty()) {
        WriteField(out, f.Tag, q[f.Field]);
      }
    }
    if (kind == BankKind::Math) {
      const std::optional<std::string> check = DerivedCheck(q);
      if (check) {
        out << "Check: " << *check << '\n';
      } else {
        out << "; no number of the correct choice is missing from the others: write Check: by hand\n";
      }
      const int topic = MathSolutionContext(p);
      out << "Solution:\n";
      if (solutions != nullptr && solutions->count(topic) != 0) {
        std::string text = solutions->at(topic);
        if (!text.empty() && text.back() != '\n') text += '\n';
        out << text;
      } else {
        out << "; the worked solution is help topic " << topic << " of the help file\n";
      }
    }
    if (explanations != nullptr && explanations->count(p) != 0) {
      std::string text = explanations->at(p);
      if (!text.empty() && text.back() != '\n') text += '\n';
      out << "Explanation:\n" << text;
    }
    out << '\n';
  }
  if (!ok) return {};
  return out.str();
}

}  // namespace authoring
