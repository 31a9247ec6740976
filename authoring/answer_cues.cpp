// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/answer_cues.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "authoring/source_text.h"

namespace authoring {

namespace {

constexpr int kLetters = 4;
constexpr int kLongerBy = 10;  // characters, besides a quarter

std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", value);
  return text;
}

std::string Letter(int choice) { return std::string(1, static_cast<char>('A' + choice)); }

std::size_t Length(const CueQuestion& q, int choice) { return q.Choices[static_cast<std::size_t>(choice)].Value.size(); }

// Lower case, words one space apart, without a final full stop.
std::string Normalized(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += (out.empty() ? "" : " ") + word;
  }
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether `phrase` stands in `text` as whole words.
bool HoldsPhrase(const std::string& text, const std::string& phrase) {
  for (std::size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
    const std::size_t end = at + phrase.size();
    if ((at == 0 || !IsWordChar(text[at - 1])) && (end == text.size() || !IsWordChar(text[end]))) return true;
  }
  return false;
}

void LongKeys(const std::string& file, const std::vector<CueQuestion>& questions, Diagnostics& d) {
  for (const CueQuestion& q : questions) {
    std::size_t other = 0;
    for (int c = 0; c < kLetters; ++c) {
      if (c != q.Key) other = std::max(other, Length(q, c));
    }
    const std::size_t key = Length(q, q.Key);
    if (4 * key >= 5 * other && key >= other + kLongerBy) {
      d.Warning(file, q.Choices[static_cast<std::size_t>(q.Key)].Line,
                "the key " + Letter(q.Key) + " is " + std::to_string(key) + " characters, the longest other choice " +
                    std::to_string(other) +
                    ": a key longer than every other choice by a quarter and by 10 or more gives itself away");
    }
  }
}

void GiveawayStems(const std::string& file, const std::vector<CueQuestion>& questions, Diagnostics& d) {
  std::vector<std::string> keys;
  for (const CueQuestion& q : questions) {
    const std::string key = Normalized(q.Choices[static_cast<std::size_t>(q.Key)].Value);
    keys.push_back(std::count(key.begin(), key.end(), ' ') == 1 ? key : std::string());
  }
  for (std::size_t i = 0; i < questions.size(); ++i) {
    for (const CueQuestion::Text& stem : questions[i].Stems) {
      const std::string text = Normalized(stem.Value);
      for (std::size_t j = 0; j < questions.size(); ++j) {
        if (j == i || keys[j].empty() || !HoldsPhrase(text, keys[j])) continue;
        const CueQuestion::Text& key = questions[j].Choices[static_cast<std::size_t>(questions[j].Key)];
        d.Warning(file, stem.Line,
                  "the stem holds \"" + Cp437ToUtf8(keys[j]) + "\", the whole key of the question whose key is on line " +
                      std::to_string(key.Line) + ": it gives that answer away");
      }
    }
  }
}

}  // namespace

CueFigures MeasureCues(const std::vector<CueQuestion>& questions) {
  CueFigures f;
  for (const CueQuestion& q : questions) {
    ++f.Questions;
    ++f.KeyLetters[static_cast<std::size_t>(q.Key)];
    std::size_t longest = 0;
    for (int c = 0; c < kLetters; ++c) longest = std::max(longest, Length(q, c));
    int tied = 0;
    for (int c = 0; c < kLetters; ++c) tied += Length(q, c) == longest ? 1 : 0;
    if (Length(q, q.Key) == longest) f.LongestChoiceTwelfths += 12 / tied;
  }
  return f;
}

void CheckAnswerCues(const std::string& file, const std::vector<CueQuestion>& questions, CueFailures failures,
                     Diagnostics& d) {
  const CueFigures f = MeasureCues(questions);
  const int n = f.Questions;
  std::string letters;
  for (int c = 0; c < kLetters; ++c) letters += (c ? ", " : "") + Letter(c) + " " + std::to_string(f.KeyLetters[static_cast<std::size_t>(c)]);
  d.Note(file, std::to_string(n) + " questions; always the longest choice scores " + Percent(f.LongestChoicePercent()) +
                   "; keys " + letters);

  if (n >= CueRulesFrom) {
    auto fail = [&](const std::string& message) {
      if (failures == CueFailures::Errors) {
        d.Error(file, 0, message);
      } else {
        d.Warning(file, 0, message);
      }
    };
    if (f.LongestChoiceTwelfths * 100 > MaxLongestChoicePercent * 12 * n) {
      fail("always choosing the longest choice scores " + Percent(f.LongestChoicePercent()) +
           "; a bank of 20 or more questions allows at most 30%: give the other choices the key's kind of detail, or "
           "cut the key's tail");
    }
    for (int c = 0; c < kLetters; ++c) {
      const int count = f.KeyLetters[static_cast<std::size_t>(c)];
      if (count * 100 < MinKeyLetterPercent * n || count * 100 > MaxKeyLetterPercent * n) {
        fail("the key is " + Letter(c) + " in " + std::to_string(count) + " of " + std::to_string(n) + " questions (" +
             Percent(100.0 * count / n) + "); in a bank of 20 or more each letter is the key of 20% to 30%");
      }
    }
  }
  LongKeys(file, questions, d);
  GiveawayStems(file, questions, d);
}

}  // namespace authoring
