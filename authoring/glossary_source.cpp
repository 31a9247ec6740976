// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/glossary_source.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "authoring/field_text.h"
#include "glossary/glossary_collection.h"
#include "glossary/glossary_entry.h"
#include "glossary/glossary_file.h"
#include "glossary/glossary_registration.h"
#include "glossary/text_pane_wrap.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"

namespace authoring {

namespace {

// The panes of the glossary window.
constexpr int kPaneWidth = 28;
constexpr int kTermLines = 2;
constexpr int kDefinitionLines = 15;
constexpr std::size_t kMaxText = 255;
constexpr std::size_t kDumpWidth = 76;
constexpr const char* kDumpIndent = "    ";

struct SourceEntry {
  std::string Term, Definition;
  int Line = 0;            // of the term
  int DefinitionLine = 0;  // of its first line; 0 when there is none
};

std::string Quoted(const std::string& s) { return "\"" + Cp437ToUtf8(s) + "\""; }

std::string Folded(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::vector<SourceEntry> Parse(const SourceFile& source, Diagnostics& d) {
  std::vector<SourceEntry> entries;
  for (const SourceLine& line : source.Lines) {
    const std::string& t = line.Text;
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == ' ') {
      if (t.find_first_not_of(' ') == std::string::npos) continue;  // blank but for spaces
      if (entries.empty()) {
        d.Error(source.Path, line.Number, "an indented line is a definition, but no term comes before it");
        continue;
      }
      SourceEntry& e = entries.back();
      if (e.DefinitionLine == 0) {
        e.Definition = t.substr(t.find_first_not_of(' '));
        e.DefinitionLine = line.Number;
      } else {
        AppendContinuation(e.Definition, t);
      }
      continue;
    }
    if (t[0] == '.') {
      d.Error(source.Path, line.Number, "the glossary has no directives (write \\. for a term beginning with a full stop)");
      continue;
    }
    const bool escaped = t.size() >= 2 && t[0] == '\\' && t[1] == '.';
    entries.push_back({escaped ? t.substr(1) : t, "", line.Number, 0});
  }
  return entries;
}

void Check(const SourceFile& source, const std::vector<SourceEntry>& entries, Diagnostics& d) {
  std::map<std::string, int> seen;      // exact term -> line
  std::map<std::string, int> seenFold;  // term ignoring case -> line
  for (const SourceEntry& e : entries) {
    if (e.Term[0] < 'A' || e.Term[0] > 'Z') {
      d.Error(source.Path, e.Line, "the term " + Quoted(e.Term) + " must begin with a capital letter A to Z");
    }
    if (auto it = seen.find(e.Term); it != seen.end()) {
      d.Error(source.Path, e.Line, "the term " + Quoted(e.Term) + " is already on line " + std::to_string(it->second));
    } else if (auto f = seenFold.find(Folded(e.Term)); f != seenFold.end()) {
      d.Error(source.Path, e.Line,
              "the term " + Quoted(e.Term) + " differs only in letter case from the term on line " +
                  std::to_string(f->second));
    }
    seen.emplace(e.Term, e.Line);
    seenFold.emplace(Folded(e.Term), e.Line);

    if (e.Term.size() > kMaxText) {
      d.Error(source.Path, e.Line, "the term is " + std::to_string(e.Term.size()) + " characters; at most 255");
    } else if (glossary::LineCount(e.Term, kPaneWidth) > kTermLines) {
      d.Error(source.Path, e.Line, "the term takes " + std::to_string(glossary::LineCount(e.Term, kPaneWidth)) +
                                       " lines in the glossary window; it must fit 2 lines of 28 columns");
    }
    if (e.DefinitionLine == 0) {
      d.Error(source.Path, e.Line, "the term " + Quoted(e.Term) + " has no definition (indented lines below it)");
    } else if (e.Definition.size() > kMaxText) {
      d.Error(source.Path, e.DefinitionLine,
              "the definition is " + std::to_string(e.Definition.size()) + " characters; at most 255");
    } else if (glossary::LineCount(e.Definition, kPaneWidth) > kDefinitionLines) {
      d.Error(source.Path, e.DefinitionLine,
              "the definition takes " + std::to_string(glossary::LineCount(e.Definition, kPaneWidth)) +
                  " lines in the glossary window; it must fit 15 lines of 28 columns");
    }
  }
  // "See also A, B." must name listed terms, exactly as they are listed.
  for (const SourceEntry& e : entries) {
    std::size_t at = e.Definition.find("See also ");
    if (at == std::string::npos) continue;
    std::string names = e.Definition.substr(at + 9);
    while (!names.empty() && (names.back() == '.' || names.back() == ' ')) names.pop_back();
    std::size_t start = 0;
    for (;;) {
      std::size_t comma = names.find(", ", start);
      std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!name.empty() && !seen.count(name))
        d.Error(source.Path, e.DefinitionLine, "\"See also\" names " + Quoted(name) + ", which is not a listed term");
      if (comma == std::string::npos) break;
      start = comma + 2;
    }
  }
  if (static_cast<int>(entries.size()) > MaxCollectionSize) {
    d.Error(source.Path, 0, "the glossary holds at most " + std::to_string(MaxCollectionSize) + " terms; this one has " +
                                std::to_string(entries.size()));
  }
}

}  // namespace

bool CompileGlossary(const std::string& sourcePath, Diagnostics& diagnostics, std::vector<std::uint8_t>& fileBytes) {
  // Characters that code page 437 lacks are reported, and the rules are
  // still checked on the rest, so that one run shows every error.
  Diagnostics reading;
  const SourceFile source = ReadSource(sourcePath, reading);
  for (const Diagnostic& e : reading.All()) diagnostics.Error(e.File, e.Line, e.Message);
  std::vector<std::uint8_t> bytes;
  if (!CompileGlossary(source, diagnostics, bytes) || reading.Any()) return false;
  fileBytes = std::move(bytes);
  return true;
}

bool CompileGlossary(const SourceFile& source, Diagnostics& diagnostics, std::vector<std::uint8_t>& fileBytes) {
  Diagnostics d;
  std::vector<SourceEntry> entries = Parse(source, d);
  Check(source, entries, d);
  for (const Diagnostic& e : d.All()) diagnostics.Error(e.File, e.Line, e.Message);
  if (d.Any()) return false;

  std::stable_sort(entries.begin(), entries.end(),
                   [](const SourceEntry& a, const SourceEntry& b) { return CompareTerms(a.Term, b.Term) < 0; });
  RegisterObjects();
  RegisterGlossary();
  TGlossaryCollection glossary(static_cast<int>(entries.size()), 0);
  // In sorted order already: appended as they come, the order is exactly
  // the one above.
  for (const SourceEntry& e : entries) glossary.AtInsert(glossary.Count(), new TGlossaryEntry(e.Term, e.Definition));
  TMemoryStream out;
  out.Put(&glossary);
  if (out.Status != stOk) {
    diagnostics.Error(source.Path, 0, "the glossary file could not be written (stream status " +
                                          std::to_string(out.Status) + ")");
    return false;
  }
  fileBytes = out.Data();
  return true;
}

std::string DumpGlossaryFile(const std::vector<std::uint8_t>& fileBytes, const std::string& fileName,
                             Diagnostics& diagnostics) {
  RegisterObjects();
  RegisterGlossary();
  TMemoryStream in(fileBytes);
  const GlossaryRead read = ReadGlossary(in);
  if (!read.Glossary) {
    diagnostics.Error(fileName, 0, "not a glossary file: " + read.Problem);
    return {};
  }
  std::ostringstream out;
  bool ok = true;
  auto refuse = [&](int index, const std::string& why) {
    diagnostics.Error(fileName, 0, "entry " + std::to_string(index + 1) + ": " + why + ", which source text cannot hold");
    ok = false;
  };
  for (int i = 0; i < read.Glossary->Count(); ++i) {
    const TGlossaryEntry& e = *read.Glossary->EntryAt(i);
    if (e.Term.empty()) refuse(i, "an empty term");
    if (!e.Term.empty() && (e.Term[0] == ' ' || e.Term[0] == ';' || e.Term.rfind("\\.", 0) == 0)) {
      refuse(i, "a term beginning with a space, \";\" or \"\\.\"");
    }
    if (!e.Definition.empty() && e.Definition[0] == ' ') refuse(i, "a definition beginning with a space");
    for (const std::string* text : {&e.Term, &e.Definition}) {
      const std::size_t bad = FirstUnwritable(*text);
      if (bad != std::string::npos) {
        refuse(i, "character " + std::to_string(static_cast<unsigned char>((*text)[bad])));
      }
    }
    if (!ok) continue;
    out << (e.Term[0] == '.' ? "\\" : "") << Cp437ToUtf8(e.Term) << '\n';
    if (!e.Definition.empty()) {
      const std::size_t width = kDumpWidth - std::string(kDumpIndent).size();
      for (const std::string& piece : BreakForSource(e.Definition, width, width)) {
        out << kDumpIndent << Cp437ToUtf8(piece) << '\n';
      }
    }
    out << '\n';
  }
  if (!ok) return {};
  return out.str();
}

}  // namespace authoring
