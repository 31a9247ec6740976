// SPDX-License-Identifier: BSD-2-Clause
#include "content_tool/preview_source.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "authoring/glossary_source.h"
#include "authoring/question_source.h"
#include "authoring/topic_source.h"
#include "course/course_window.h"
#include "course/topic_file.h"
#include "course/topic_registration.h"
#include "exam/explanation_file.h"
#include "glossary/glossary_collection.h"
#include "glossary/glossary_entry.h"
#include "glossary/glossary_file.h"
#include "glossary/glossary_registration.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"

namespace preview {

namespace {

bool EndsWithPath(const std::string& path, std::string_view tail) {
  if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

std::string Folder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const authoring::DataFile* FileNamed(const std::vector<authoring::DataFile>& files, const std::string& name) {
  for (const authoring::DataFile& f : files)
    if (f.Name == name) return &f;
  return nullptr;
}

std::optional<int> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stoi(text);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Exists(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "r"), std::fclose);
  return f != nullptr;
}

// The math bank's worked solutions as help topics; false with its errors
// in `diagnostics`, its warnings left to check.
bool MathSolutions(const std::string& math, authoring::Diagnostics& diagnostics,
                   std::vector<authoring::ExtraTopic>& solutions) {
  std::vector<std::uint8_t> mathBytes;
  authoring::BankOptions options;
  options.Cues = authoring::CueFailures::Warnings;
  authoring::Diagnostics bank;
  if (authoring::CompileQuestionBank(math, authoring::BankKind::Math, bank, mathBytes, &solutions, options))
    return true;
  for (const authoring::Diagnostic& d : bank.All()) diagnostics.Error(d.File, d.Line, d.Message);
  return false;
}

// The help file of `helpSource` (none: an empty string) and the solutions.
bool CompileHelp(const std::string& helpSource, const std::vector<authoring::ExtraTopic>& solutions,
                 authoring::Diagnostics& diagnostics, std::vector<std::uint8_t>& bytes) {
  if (helpSource.empty()) return authoring::CompileHelpFile(nullptr, solutions, diagnostics, bytes);
  const authoring::SourceFile text = authoring::ReadSource(helpSource, diagnostics);
  return !diagnostics.Any() && authoring::CompileHelpFile(&text, solutions, diagnostics, bytes);
}

// "0, 2-6, 8": the numbers that `has` holds from 0 to below `end`.
template <class Has>
std::string Ranges(int end, Has has) {
  std::string text;
  for (int i = 0; i < end; ++i) {
    if (!has(i)) continue;
    int last = i;
    while (last + 1 < end && has(last + 1)) ++last;
    text += (text.empty() ? "" : ", ") + std::to_string(i) + (last > i ? "-" + std::to_string(last) : "");
    i = last;
  }
  return text;
}

}  // namespace

std::optional<PreviewSource> IdentifySource(const std::string& path) {
  for (const authoring::QuestionBankFile& bank : authoring::QuestionBankFiles)
    if (EndsWithPath(path, bank.Source))
      return PreviewSource{SourceKind::QuestionBank, std::string(bank.DataFile), bank.Kind};
  for (const authoring::TopicFileSource& topics : authoring::TopicFiles) {
    const bool help = topics.Kind == authoring::TopicFileKind::Help;
    if (EndsWithPath(path, topics.Source))
      return PreviewSource{help ? SourceKind::Help : SourceKind::Course, std::string(topics.DataFile)};
  }
  if (EndsWithPath(path, authoring::GlossarySource))
    return PreviewSource{SourceKind::Glossary, authoring::GlossaryDataFile};
  return std::nullopt;
}

bool CompileForPreview(const std::string& path, const PreviewSource& source, authoring::Diagnostics& diagnostics,
                       std::vector<authoring::DataFile>& files, bool mathHelp) {
  authoring::DataFile out{source.DataFile, {}};
  bool ok = false;
  switch (source.Kind) {
    case SourceKind::QuestionBank: {
      std::vector<authoring::ExtraTopic> solutions;
      authoring::BankOptions options;
      options.Cues = authoring::CueFailures::Warnings;
      authoring::DataFile explanations{ExplanationFileName(source.DataFile), {}};
      ok = authoring::CompileQuestionBank(path, source.Bank, diagnostics, out.Bytes, &solutions, options,
                                          &explanations.Bytes);
      if (ok && !explanations.Bytes.empty()) files.push_back(std::move(explanations));
      if (ok && mathHelp && source.Bank == authoring::BankKind::Math) {
        const std::string help = Folder(path) + "../help.txt";
        authoring::DataFile helpFile{"help.hlp", {}};
        ok = CompileHelp(Exists(help) ? help : std::string(), solutions, diagnostics, helpFile.Bytes);
        if (ok) files.push_back(std::move(helpFile));
      }
      break;
    }
    case SourceKind::Course: {
      const authoring::SourceFile text = authoring::ReadSource(path, diagnostics);
      ok = !diagnostics.Any() && authoring::CompileCourseFile(text, diagnostics, out.Bytes);
      break;
    }
    case SourceKind::Help: {
      // Help may refer to the worked solutions, which come from the math bank.
      std::vector<authoring::ExtraTopic> solutions;
      const std::string math = Folder(path) + "exams/math.txt";
      if (Exists(math) && !MathSolutions(math, diagnostics, solutions)) return false;
      ok = CompileHelp(path, solutions, diagnostics, out.Bytes);
      break;
    }
    case SourceKind::Glossary: ok = authoring::CompileGlossary(path, diagnostics, out.Bytes); break;
  }
  if (!ok || diagnostics.Any()) return false;
  files.push_back(std::move(out));
  return true;
}

std::optional<int> FindItem(const PreviewSource& source, const std::vector<authoring::DataFile>& files,
                            const std::string& item, std::string& problem) {
  const authoring::DataFile* file = FileNamed(files, source.DataFile);
  if (!file) {
    problem = "nothing was compiled";
    return std::nullopt;
  }
  const std::optional<int> number = WholeNumber(item);
  switch (source.Kind) {
    case SourceKind::QuestionBank: {
      // The file begins with the collection's type and its count of questions.
      const int count = file->Bytes.size() < 4 ? 0 : file->Bytes[2] | file->Bytes[3] << 8;
      if (!number || *number < 1 || *number > count) {
        problem = "no question " + item + ": the bank holds questions 1 to " + std::to_string(count);
        return std::nullopt;
      }
      return *number - 1;
    }
    case SourceKind::Course:
    case SourceKind::Help: {
      RegisterObjects();
      RegisterTopicTypes();
      TTopicFile topics(std::make_unique<TMemoryStream>(file->Bytes));
      if (source.Kind == SourceKind::Course) {
        // Pages as the window's frame counts them: page 1 is the first topic shown.
        const int pages = TCourseView::PageCountOf(topics);
        if (!number || *number < 1 || *number > pages) {
          problem = "no page " + item + ": the section holds pages 1 to " + std::to_string(pages);
          return std::nullopt;
        }
        return TCourseView::FirstPage + *number - 1;
      }
      const TTopicIndex& index = topics.Index();
      auto present = [&](int n) { return index.PositionOf(n) > 0; };
      if (!number || *number >= index.Count() || !present(*number)) {
        problem = "no topic " + item + ": the help holds topics " + Ranges(index.Count(), present);
        return std::nullopt;
      }
      return *number;
    }
    case SourceKind::Glossary: {
      RegisterObjects();
      RegisterGlossary();
      TMemoryStream stream(file->Bytes);
      GlossaryRead read = ReadGlossary(stream);
      const int count = read.Glossary ? read.Glossary->Count() : 0;
      if (number) {
        if (*number >= 1 && *number <= count) return *number - 1;
        problem = "no term " + item + ": the glossary holds terms 1 to " + std::to_string(count);
        return std::nullopt;
      }
      for (int i = 0; i < count; ++i)
        if (Lower(read.Glossary->EntryAt(i)->Term) == Lower(item)) return i;
      problem = "no term \"" + item + "\" in the glossary";
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace preview
