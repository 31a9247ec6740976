// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What `tamso-content preview` shows, from a content source: which kind of
// source it is (by its place in the content tree), its data files compiled
// in memory, and which question, page or term an author's N names.

#include <optional>
#include <string>
#include <vector>

#include "authoring/content_build.h"
#include "authoring/diagnostics.h"
#include "authoring/question_source.h"

namespace preview {

enum class SourceKind { QuestionBank, Course, Help, Glossary };

struct PreviewSource {
  SourceKind Kind = SourceKind::QuestionBank;
  std::string DataFile;  // the name the program opens: law.stm, about.hlp, help.hlp, glossary.stm
  authoring::BankKind Bank = authoring::BankKind::Practice;  // of a question bank
};

// The source that `path` is, by its last components as the content tree
// names them (exams/law.txt ... exams/exam.txt, course/about.txt ...
// course/special.txt, help.txt, glossary.txt); nothing for any other name.
std::optional<PreviewSource> IdentifySource(const std::string& path);

// Compiles the source into the data files the preview runs on: its own,
// a question bank's explanation file when it explains its questions, and
// for help the math bank's worked solutions when exams/math.txt stands
// beside it. With `mathHelp`, the math bank also gets the help file that
// its worked solutions go into (with ../help.txt, which they may refer
// to, when it is there). Answer-cue failures are warnings here. False with
// the errors in `diagnostics`.
bool CompileForPreview(const std::string& path, const PreviewSource& source, authoring::Diagnostics& diagnostics,
                       std::vector<authoring::DataFile>& files, bool mathHelp = false);

// Which item of the compiled `files` the author's `item` names: for a
// question bank the position (from 0) of question `item` (from 1); for a
// course source the topic of page `item` (from 1, as the course window's
// frame counts: page 1 is topic 3); for help the topic number `item`
// itself (the help context it serves); for the glossary the index in the
// program's order of the term `item` (its text, any letter case, or its
// number from 1). Nothing, with `problem` set, when there is no such item:
// it names the items there are.
std::optional<int> FindItem(const PreviewSource& source, const std::vector<authoring::DataFile>& files,
                            const std::string& item, std::string& problem);

}  // namespace preview
