// SPDX-License-Identifier: BSD-2-Clause
#include "content_tool/preview_source.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "authoring/glossary_source.h"
#include "authoring/topic_source.h"
#include "course/course_window.h"
#include "course/topic_file.h"
#include "course/topic_registration.h"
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
                       std::vector<authoring::DataFile>& files) {
  authoring::DataFile out{source.DataFile, {}};
  bool ok = false;
  switch (source.Kind) {
    case SourceKind::QuestionBank: {
      std::vector<authoring::ExtraTopic> solutions;
      authoring::BankOptions options;
      options.Cues = authoring::CueFailures::Warnings;
      ok = authoring::CompileQuestionBank(path, source.Bank, diagnostics, out.Bytes, &solutions, options);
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
      if (std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(math.c_str(), "r"), std::fclose); f) {
        // Only the bank's errors concern the help page; its warnings are check's.
        std::vector<std::uint8_t> mathBytes;
        authoring::BankOptions options;
        options.Cues = authoring::CueFailures::Warnings;
        authoring::Diagnostics bank;
        if (!authoring::CompileQuestionBank(math, authoring::BankKind::Math, bank, mathBytes, &solutions, options)) {
          for (const authoring::Diagnostic& d : bank.All()) diagnostics.Error(d.File, d.Line, d.Message);
          return false;
        }
      }
      const authoring::SourceFile text = authoring::ReadSource(path, diagnostics);
      ok = !diagnostics.Any() && authoring::CompileHelpFile(&text, solutions, diagnostics, out.Bytes);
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
      const TTopicIndex& index = topics.Index();
      if (!number || *number >= index.Count() || index.PositionOf(*number) <= 0) {
        problem = "no topic " + item + " in the file";
        return std::nullopt;
      }
      if (source.Kind == SourceKind::Course && *number < TCourseView::FirstPage) {
        problem = "topic " + item + " is no page: the course window shows topics " +
                  std::to_string(TCourseView::FirstPage) + " and on";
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
