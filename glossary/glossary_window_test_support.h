// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What the glossary window's tests share: glossaries built in memory, and
// a script that runs in steps while a modal loop waits.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "glossary/glossary_collection.h"
#include "glossary/glossary_entry.h"
#include "platform/screen/headless_screen.h"

namespace glossary_test {

using TermsAndDefinitions = std::vector<std::pair<std::string, std::string>>;

inline std::unique_ptr<TGlossaryCollection> MakeGlossary(const TermsAndDefinitions& entries) {
  auto glossary = std::make_unique<TGlossaryCollection>(static_cast<int>(entries.size()), 4);
  for (const auto& [term, definition] : entries) glossary->Insert(new TGlossaryEntry(term, definition));
  return glossary;
}

// Each time the program waits with no scripted input left, the next step
// runs: it looks at the screen and may push more input. A loop that keeps
// waiting once the steps are used up fails the test.
class ScreenSteps {
 public:
  explicit ScreenSteps(textscreen::HeadlessScreen& screen) {
    screen.OnInputExhausted([this] { Next(); });
  }
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  bool Done() const { return steps_.empty(); }

 private:
  void Next() {
    if (!steps_.empty()) {
      auto step = std::move(steps_.front());
      steps_.pop_front();
      starved_ = 0;
      step();
      return;
    }
    if (++starved_ > 50) {
      ADD_FAILURE() << "the event loop does not end";
      std::abort();
    }
  }

  std::deque<std::function<void()>> steps_;
  int starved_ = 0;
};

}  // namespace glossary_test
