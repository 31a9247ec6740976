// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/topic_body.h"

#include <algorithm>

namespace authoring {

namespace {

constexpr std::size_t kMaxShownLine = 254;  // a line shown as written, before its CR
constexpr std::size_t kDumpWidth = 76;

bool IsBlank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }
bool Escapable(char c) { return c == '\\' || c == '{' || c == '}' || c == '.' || c == ';' || c == '|'; }
bool SpecialFirst(char c) { return c == '.' || c == ';' || c == '|'; }

std::string Quoted(std::string_view s) { return "\"" + Cp437ToUtf8(std::string(s)) + "\""; }

// A run of source lines that makes one paragraph, before escapes and
// cross references are worked out.
struct Run {
  bool Verbatim = false;
  std::string Raw;
  std::vector<int> LineOf;  // per byte of Raw

  void Add(std::string_view text, int line) {
    Raw.append(text);
    LineOf.insert(LineOf.end(), text.size(), line);
  }
};

std::vector<Run> GroupRuns(const std::vector<SourceLine>& lines, const std::string& file, Diagnostics& d) {
  std::vector<const SourceLine*> body;
  for (const SourceLine& l : lines) {
    if (!l.Text.empty() && l.Text[0] == ';') continue;
    body.push_back(&l);
  }
  while (!body.empty() && IsBlank(body.back()->Text)) body.pop_back();

  std::vector<Run> runs;
  for (const SourceLine* l : body) {
    std::string_view t = l->Text;
    if (!t.empty() && t[0] == '.') {
      const std::string word(t.substr(0, t.find(' ')));
      d.Error(file, l->Number, "unknown directive " + Quoted(word) + " inside a topic's text (write \\. for a full stop)");
      continue;
    }
    const bool verbatim = IsBlank(t) || t[0] == '|';
    if (runs.empty() || runs.back().Verbatim != verbatim) {
      if (!runs.empty() && !runs.back().Verbatim) runs.back().Add("\r", runs.back().LineOf.back());
      runs.push_back({verbatim, {}, {}});
    } else if (!verbatim) {
      runs.back().Add(" ", l->Number);
    }
    Run& run = runs.back();
    if (verbatim) {
      run.Add(IsBlank(t) ? std::string_view() : t.substr(1), l->Number);
      run.Add("\r", l->Number);
    } else {
      run.Add(t.substr(0, t.find_last_not_of(' ') + 1), l->Number);
    }
  }
  if (!runs.empty() && !runs.back().Verbatim) runs.back().Add("\r", runs.back().LineOf.back());
  return runs;
}

// Works out the escapes and cross references of one run.
class RunParser {
 public:
  RunParser(const Run& run, const std::string& file, const TargetResolver& resolve, Diagnostics& d)
      : run_(run), file_(file), resolve_(resolve), d_(d) {}

  std::string Text;
  std::vector<int> LineOf;
  std::vector<TCrossRefRec> Refs;  // TextPos 0-based within Text

  void Parse() {
    const std::string& raw = run_.Raw;
    std::size_t i = 0;
    while (i < raw.size()) {
      const char c = raw[i];
      if (c == '{') {
        i = Reference(i);
      } else if (c == '}') {
        Error(i, "a } outside a cross reference (write \\} for the character)");
        ++i;
      } else {
        i = Char(i);
      }
    }
  }

 private:
  void Error(std::size_t at, const std::string& message) { d_.Error(file_, run_.LineOf[at], message); }

  void Emit(char c, std::size_t at) {
    Text.push_back(c);
    LineOf.push_back(run_.LineOf[at]);
  }

  // One character or escape at `at`; returns where the next one begins.
  std::size_t Char(std::size_t at) {
    const std::string& raw = run_.Raw;
    if (raw[at] != '\\') {
      Emit(raw[at], at);
      return at + 1;
    }
    if (at + 1 < raw.size() && Escapable(raw[at + 1])) {
      Emit(raw[at + 1], at);
      return at + 2;
    }
    Error(at, "a backslash stands before \\ { } . ; or | only (write \\\\ for a backslash)");
    return at + 1;
  }

  // `{shown text:target}` starting at `open`.
  std::size_t Reference(std::size_t open) {
    const std::string& raw = run_.Raw;
    std::size_t close = open + 1;
    std::size_t colon = std::string::npos;
    while (close < raw.size() && raw[close] != '}' && raw[close] != '{' && raw[close] != '\r') {
      if (raw[close] == '\\' && close + 1 < raw.size() && raw[close + 1] != '\r') {
        close += 2;
        continue;
      }
      if (raw[close] == ':') colon = close;
      ++close;
    }
    if (close >= raw.size() || raw[close] != '}') {
      Error(open, "a cross reference {shown text:target} is not closed on its line (write \\{ for the character)");
      return open + 1;
    }
    if (colon == std::string::npos) {
      Error(open, "a cross reference needs a target: {shown text:target}");
      return close + 1;
    }
    const std::size_t start = Text.size();
    for (std::size_t i = open + 1; i < colon;) i = Char(i);
    const std::size_t length = Text.size() - start;
    std::string target = raw.substr(colon + 1, close - colon - 1);
    target.erase(0, target.find_first_not_of(' '));
    target.erase(target.find_last_not_of(' ') + 1);

    if (length == 0) Error(open, "a cross reference shows no text");
    if (length > 255) Error(open, "a cross reference shows at most 255 characters, this one " + std::to_string(length));
    std::optional<int> number;
    if (target.empty()) {
      Error(open, "a cross reference needs a target after its colon");
    } else {
      number = resolve_(target);
      if (!number) Error(open, "cross reference to " + Quoted(target) + ": no topic has that number or name");
    }
    TCrossRefRec ref;
    ref.Target = static_cast<std::int16_t>(number.value_or(0));
    ref.TextPos = static_cast<std::int16_t>(std::min<std::size_t>(start, 32767));
    ref.Length = static_cast<std::uint8_t>(std::min<std::size_t>(length, 255));
    Refs.push_back(ref);
    return close + 1;
  }

  const Run& run_;
  const std::string& file_;
  const TargetResolver& resolve_;
  Diagnostics& d_;
};

void CheckShownLines(const RunParser& p, const std::string& file, Diagnostics& d) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < p.Text.size(); ++i) {
    if (p.Text[i] != '\r') continue;
    if (i - start > kMaxShownLine) {
      d.Error(file, p.LineOf[start],
              "a line shown as written holds at most 254 characters, this one " + std::to_string(i - start));
    }
    start = i + 1;
  }
}

// ---- Dump

std::string Escaped(char c) {
  if (c == '\\' || c == '{' || c == '}') return std::string("\\") + c;
  return std::string(1, c);
}

// Splits rendered running text at single spaces into source lines; never
// before a character that would make the line a directive, comment or
// verbatim line.
std::vector<std::string> BreakRunningText(const std::string& s) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (s.size() - begin > kDumpWidth) {
    std::size_t cut = std::string::npos;
    for (std::size_t i = begin + 1; i + 1 < s.size(); ++i) {
      const bool single = s[i] == ' ' && s[i - 1] != ' ' && s[i + 1] != ' ' && !SpecialFirst(s[i + 1]);
      if (!single) continue;
      if (i - begin <= kDumpWidth || cut == std::string::npos) cut = i;
      if (i - begin > kDumpWidth) break;
    }
    if (cut == std::string::npos) break;
    lines.push_back(s.substr(begin, cut - begin));
    begin = cut + 1;
  }
  lines.push_back(s.substr(begin));
  return lines;
}

}  // namespace

CompiledTopic CompileTopicBody(const std::vector<SourceLine>& lines, const std::string& file,
                               const TargetResolver& resolve, Diagnostics& diagnostics) {
  CompiledTopic out;
  out.Topic = std::make_unique<TTopicText>();
  bool tooLong = false;
  for (const Run& run : GroupRuns(lines, file, diagnostics)) {
    RunParser parser(run, file, resolve, diagnostics);
    parser.Parse();
    if (run.Verbatim) CheckShownLines(parser, file, diagnostics);
    const std::size_t base = out.LineOfByte.size();
    if (!tooLong && base + parser.Text.size() > TTopicText::MaxTextLength) {
      const int line = parser.LineOf[TTopicText::MaxTextLength - base];
      diagnostics.Error(file, line, "a topic holds at most 32,767 characters; this one passes that here");
      tooLong = true;
    }
    for (TCrossRefRec ref : parser.Refs) {
      if (out.Topic->CrossRefCount() == TTopicText::MaxCrossRefs) {
        diagnostics.Error(file, parser.LineOf[static_cast<std::size_t>(ref.TextPos)],
                          "a topic holds at most 13,107 cross references");
        break;
      }
      ref.TextPos = static_cast<std::int16_t>(std::min<std::size_t>(base + ref.TextPos + 1, 32767));
      out.Topic->AppendCrossRef(ref);
    }
    out.Topic->AppendParagraph(TParagraphRec::New(run.Verbatim ? 0 : 1, parser.Text));
    out.LineOfByte.insert(out.LineOfByte.end(), parser.LineOf.begin(), parser.LineOf.end());
  }
  return out;
}

std::vector<int> SourceLinesOfScreenLines(const CompiledTopic& compiled) {
  std::vector<int> lines;
  int paraStart = 0;
  for (const TParagraphRec* p = compiled.Topic->FirstParagraph(); p != nullptr; p = p->Next) {
    for (int offset = 0; offset < p->TextLength;) {
      const auto at = static_cast<std::size_t>(paraStart + offset);
      lines.push_back(at < compiled.LineOfByte.size() ? compiled.LineOfByte[at] : 0);
      compiled.Topic->BreakLine(*p, offset);
    }
    paraStart += p->TextLength;
  }
  return lines;
}

std::vector<std::string> DumpTopicBody(const TTopicText& topic) {
  std::vector<std::string> lines;
  const std::vector<TCrossRefRec>& refs = topic.CrossRefs();
  std::size_t nextRef = 0;
  int paraStart = 0;  // 0-based position of the paragraph's first byte
  for (const TParagraphRec* p = topic.FirstParagraph(); p != nullptr; p = p->Next) {
    const std::string_view text = p->Text();
    std::size_t pieceStart = 0;
    while (pieceStart < text.size()) {
      std::size_t pieceEnd = text.find('\r', pieceStart);
      if (pieceEnd == std::string_view::npos) pieceEnd = text.size();
      // The piece's characters with the references that begin in it; one
      // that runs past its end is closed there.
      std::string rendered;
      int refEnd = -1;  // absolute position at which the open reference closes
      std::string refTarget;
      for (std::size_t i = pieceStart; i <= pieceEnd; ++i) {
        const int at = paraStart + static_cast<int>(i);
        if (refEnd >= 0 && (at == refEnd || i == pieceEnd)) {
          rendered += ":" + refTarget + "}";
          refEnd = -1;
        }
        while (nextRef < refs.size() && refs[nextRef].TextPos - 1 < at) ++nextRef;  // overlapping or misplaced
        if (i == pieceEnd) break;
        if (refEnd < 0 && nextRef < refs.size() && refs[nextRef].TextPos - 1 == at) {
          rendered += "{";
          refEnd = at + std::max<int>(refs[nextRef].Length, 1);
          refTarget = std::to_string(refs[nextRef].Target);
          ++nextRef;
        }
        rendered += Escaped(text[i]);
      }
      if (p->Wrap == 0) {
        lines.push_back(rendered.empty() ? std::string() : "|" + rendered);
      } else if (rendered.empty()) {
        lines.emplace_back();
      } else {
        if (SpecialFirst(rendered[0])) rendered.insert(0, "\\");
        for (std::string& l : BreakRunningText(rendered)) lines.push_back(std::move(l));
      }
      pieceStart = pieceEnd + 1;
    }
    paraStart += static_cast<int>(text.size());
  }
  // Blank lines at the end of a topic are dropped; empty lines shown there
  // are written as `|`.
  for (auto it = lines.rbegin(); it != lines.rend() && it->empty(); ++it) *it = "|";
  return lines;
}

}  // namespace authoring
