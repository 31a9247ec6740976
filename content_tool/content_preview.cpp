// SPDX-License-Identifier: BSD-2-Clause
#include "content_tool/content_preview.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "authoring/glossary_source.h"
#include "content_tool/preview_run.h"
#include "exam/explanation_file.h"
#include "pictures/svg_screen.h"

namespace preview {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A scratch folder for the compiled files, removed when it goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tamso-preview-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

bool WriteAll(const std::string& dir, const std::vector<authoring::DataFile>& files) {
  for (const authoring::DataFile& f : files) {
    std::ofstream out(dir + "/" + f.Name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.Bytes.data()), static_cast<std::streamsize>(f.Bytes.size()));
    if (!out) return false;
  }
  return true;
}

// The screen's rows in UTF-8, without the blanks at their ends.
std::string ScreenText(const textscreen::CellBuffer& cells) {
  std::string text;
  for (int y = 0; y < cells.GetSize().Rows; ++y) {
    std::string row = textscreen::Utf8Row(cells, y);
    row.erase(row.find_last_not_of(' ') + 1);
    text += row + "\n";
  }
  return text;
}

int Usage(std::ostream& err) {
  err << "usage:" << (kPreviewUsage + 6);
  return 2;
}

}  // namespace

int RunPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> rest;
  bool svg = false;
  bool explanation = false;
  for (const std::string& arg : args) {
    if (arg == "--svg")
      svg = true;
    else if (arg == "--explanation")
      explanation = true;
    else
      rest.push_back(arg);
  }
  if (rest.size() != 2) return Usage(err);
  const std::string& path = rest[0];
  const std::string& item = rest[1];
  const std::string me = "tamso-content: preview: ";

  if (!IsRegularFile(path)) {
    err << me << "no such file: " << path << '\n';
    return 1;
  }
  const std::optional<PreviewSource> source = IdentifySource(path);
  if (!source) {
    err << me << path
        << " is none of the sources the program shows: exams/*.txt, course/*.txt, help.txt or glossary.txt of a "
           "content tree\n";
    return 2;
  }
  if (explanation && source->Kind != SourceKind::QuestionBank) {
    err << me << "--explanation shows a question's explanation: FILE must be a question bank (exams/*.txt)\n";
    return 2;
  }
  if (explanation && source->Bank == authoring::BankKind::FinalExam) {
    err << me << "--explanation: the final exam has no verdict box; its explanations show in the review\n";
    return 2;
  }
  authoring::Diagnostics diagnostics;
  std::vector<authoring::DataFile> files;
  const bool compiled = CompileForPreview(path, *source, diagnostics, files, explanation);
  diagnostics.Print(err);
  if (!compiled) {
    err << me << path << " has errors: nothing to show\n";
    return 1;
  }
  const auto explained = [&] {
    const std::string name = ExplanationFileName(source->DataFile);
    return std::any_of(files.begin(), files.end(), [&](const authoring::DataFile& f) { return f.Name == name; });
  };
  if (explanation && source->Bank == authoring::BankKind::Practice && !explained()) {
    err << me << path << " explains none of its questions: no question has an Explanation: field\n";
    return 1;
  }
  std::string problem;
  const std::optional<int> found = FindItem(*source, files, item, problem);
  if (!found) {
    err << me << path << ": " << problem << '\n';
    return 1;
  }
  // The program cannot start without a glossary: an empty one will do.
  if (source->Kind != SourceKind::Glossary) {
    authoring::DataFile glossary{authoring::GlossaryDataFile, {}};
    authoring::Diagnostics none;
    authoring::CompileGlossary(authoring::SourceFile{"(no glossary)", {}}, none, glossary.Bytes);
    files.push_back(std::move(glossary));
  }
  ScratchFolder scratch;
  if (scratch.Path().empty() || !WriteAll(scratch.Path(), files)) {
    err << me << "cannot write the compiled files to a scratch folder\n";
    return 1;
  }
  const textscreen::CellBuffer shown = ShowInProgram(scratch.Path(), *source, *found, explanation);
  out << (svg ? ScreenToSvg(shown) : ScreenText(shown));
  return 0;
}

}  // namespace preview
