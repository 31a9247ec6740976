// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Topic sources (content/course/*.txt, content/help.txt) to topic files
// (*.hlp) and back.
//
//   ; a comment
//   .topic 3 estates          (topic 3, called "estates" in references)
//   |Estates in Land          (the body: see topic_body.h)
//
// Course files number their topics 3, 4, 5, ... in order without gaps, and
// each topic is a page that fits the course window (21 lines of 74 columns
// as it wraps them). The help file's topic numbers are the program's help
// contexts, and no cross reference of it may be broken by the help window's
// wrap at its first width; 37 to 86 are the worked math solutions, which come from the
// math question bank as extra topics and may not be written in help.txt.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/diagnostics.h"
#include "authoring/extra_topic.h"
#include "authoring/source_text.h"
#include "course/context_help_window.h"
#include "course/topic_text.h"

namespace authoring {

enum class TopicFileKind { Course, Help };

struct TopicFileSource {
  std::string_view Source;    // under content/
  std::string_view DataFile;  // what the program opens
  TopicFileKind Kind;
};

inline constexpr std::array<TopicFileSource, 7> TopicFiles = {{
    {"course/about.txt", "about.hlp", TopicFileKind::Course},
    {"course/stra.txt", "stra.hlp", TopicFileKind::Course},
    {"course/law.txt", "law.hlp", TopicFileKind::Course},
    {"course/valuatio.txt", "valuatio.hlp", TopicFileKind::Course},
    {"course/finance.txt", "finance.hlp", TopicFileKind::Course},
    {"course/special.txt", "special.hlp", TopicFileKind::Course},
    {"help.txt", "help.hlp", TopicFileKind::Help},
}};

// The course window: what one page of a course file must fit.
inline constexpr int CoursePageLines = 21;
inline constexpr int CoursePageColumns = 74;

// The help window's text area when it opens (inside its frame, a column of
// margin each side): the width at which help cross references must stay
// whole, and the rows it shows.
inline constexpr int HelpWindowColumns = TContextHelpWindow::Width - 4;
inline constexpr int HelpWindowRows = TContextHelpWindow::Height - 2;

// The topic file whose data file has this name (any directory, any letter
// case), or null.
const TopicFileSource* TopicFileForDataFile(std::string_view path);

// A topic file of `topics` by number, the way every topic file here is
// written; false when it could not be written.
bool WriteTopicFile(const std::map<int, std::unique_ptr<TTopicText>>& topics, std::vector<std::uint8_t>& fileBytes);

// The page titles of a course source: of each topic, its first line when
// that is a `|` line with text (what follows the bar, without the spaces
// around it).
std::vector<std::string> PageTitles(const SourceFile& course);

// Compiles a course file. Every broken rule is an error naming the file
// and the line; with any error it returns false and leaves `fileBytes`
// alone.
bool CompileCourseFile(const SourceFile& source, Diagnostics& diagnostics, std::vector<std::uint8_t>& fileBytes);

// Compiles the help file from help.txt (null when there is none) and the
// extra topics (the math solutions), which may refer to help.txt's topics
// by number or name and be referred to by number.
bool CompileHelpFile(const SourceFile* source, const std::vector<ExtraTopic>& extras, Diagnostics& diagnostics,
                     std::vector<std::uint8_t>& fileBytes);

// A topic file as source text (UTF-8). Compiling that gives the same bytes;
// where it would not (a file this compiler did not write), the text is
// still returned and errors in `diagnostics` say what differs. In a help
// file the math solutions (37 to 86) are left out: they belong to the math
// bank's source (see DumpTopicBodies).
std::string DumpTopicFile(const std::vector<std::uint8_t>& fileBytes, const std::string& fileName, TopicFileKind kind,
                          Diagnostics& diagnostics);

// The body source text (UTF-8, one line each ending in a newline) of each
// topic numbered first to last that the file holds, by number: what the
// math bank's dump writes under `Solution:`.
std::map<int, std::string> DumpTopicBodies(const std::vector<std::uint8_t>& fileBytes, int first, int last,
                                           Diagnostics& diagnostics, const std::string& fileName);

}  // namespace authoring
