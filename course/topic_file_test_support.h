// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Small topic files for the tests of the text windows, written with the
// reader's own writing side. In a paragraph's text "{shown:target}" marks a
// cross reference to topic `target` shown as "shown".

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "course/topic_file.h"
#include "course/topic_text.h"
#include "platform/tv/memory_stream.h"

namespace topic_test {

struct Paragraph {
  std::uint8_t Wrap;
  std::string Text;
};

struct Topic {
  std::int16_t Number;
  std::vector<Paragraph> Paragraphs;
};

inline std::unique_ptr<TTopicText> MakeTopic(const std::vector<Paragraph>& paragraphs) {
  auto topic = std::make_unique<TTopicText>();
  int position = 0;  // bytes of the topic so far
  for (const Paragraph& p : paragraphs) {
    std::string text;
    for (std::size_t i = 0; i < p.Text.size(); ++i) {
      if (p.Text[i] != '{') {
        text += p.Text[i];
        continue;
      }
      const std::size_t close = p.Text.find('}', i);
      const std::size_t colon = p.Text.rfind(':', close);
      const std::string shown = p.Text.substr(i + 1, colon - i - 1);
      TCrossRefRec ref;
      ref.Target = static_cast<std::int16_t>(std::stoi(p.Text.substr(colon + 1, close - colon - 1)));
      ref.TextPos = static_cast<std::int16_t>(position + static_cast<int>(text.size()) + 1);
      ref.Length = static_cast<std::uint8_t>(shown.size());
      topic->AppendCrossRef(ref);
      text += shown;
      i = close;
    }
    position += static_cast<int>(text.size());
    topic->AppendParagraph(TParagraphRec::New(p.Wrap, text));
  }
  return topic;
}

inline std::vector<std::uint8_t> TopicFileBytes(const std::vector<Topic>& topics) {
  TTopicFile file(std::make_unique<TMemoryStream>());
  for (const Topic& t : topics) file.AppendTopic(t.Number, *MakeTopic(t.Paragraphs));
  file.WriteBack();
  return static_cast<TMemoryStream&>(file.Stream()).Data();
}

inline void WriteTopicFile(const std::string& name, const std::vector<Topic>& topics) {
  const std::vector<std::uint8_t> bytes = TopicFileBytes(topics);
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A paragraph of `lines` lines "line 1", "line 2", ..., shown as they are.
inline Paragraph NumberedLines(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\r";
  return {0, text};
}

}  // namespace topic_test
