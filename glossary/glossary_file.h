// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The glossary file, "Glossary.stm": one TGlossaryCollection, read whole
// while the program starts and kept for the rest of the run.

#include <cstddef>
#include <memory>
#include <string>

#include "glossary/glossary_collection.h"

class TStream;

inline constexpr const char* GlossaryFileName = "Glossary.stm";
// What the program says, before it stops, when the glossary does not load.
inline constexpr const char* GlossaryLoadError = "Error loading GLOSSARY.STM";

struct GlossaryRead {
  std::unique_ptr<TGlossaryCollection> Glossary;  // null on any fault
  std::string Problem;                            // what was wrong, for tools and logs
};

// Reads one object from `s` and checks that it is a glossary collection
// whose items are all entries (none absent). The order is not checked.
GlossaryRead ReadGlossary(TStream& s);

// The largest glossary file is some megabytes: read 64 KiB at a time, it
// costs a few dozen reads of the file, where a 1 KiB buffer took thousands
// (one system call each, most of the load's time).
inline constexpr std::size_t GlossaryReadBuffer = 64 * 1024;

struct GlossaryLoad {
  std::unique_ptr<TGlossaryCollection> Glossary;
  std::string Error;  // GlossaryLoadError when Glossary is null
};

// The start-up load: opens `fileName` (in the current directory, any
// letter case) read-only, since nothing is written and the installation
// may be read-only, and reads the glossary through a buffer of
// GlossaryReadBuffer bytes. The application stops with Error when it is set.
GlossaryLoad LoadGlossary(const std::string& fileName = GlossaryFileName);
