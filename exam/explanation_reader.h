// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Reading the explanation of a question (explanation_file.h), and the
// single topics of other topic files that stand in for one.

#include <memory>
#include <string>

#include "course/topic_text.h"

// Topic `topic` of the topic file `fileName`, read-only; null when the file
// does not open, holds no such topic or the topic has no text.
std::unique_ptr<TTopicText> ReadTopicIfPresent(const std::string& fileName, int topic);

// Whether the question file baseName + ".stm" has its explanation file
// beside it: in the directory where the question file is found, looked for
// as every data file is.
bool HasExplanationFile(const std::string& baseName);

// The explanation of the question at `position` of baseName + ".stm", or
// null.
std::unique_ptr<TTopicText> ReadExplanation(const std::string& baseName, int position);
