// SPDX-License-Identifier: BSD-2-Clause
#include "glossary/glossary_file.h"

#include <typeinfo>

#include "glossary/glossary_entry.h"
#include "platform/tv/buf_stream.h"

GlossaryRead ReadGlossary(TStream& s) {
  GlossaryRead read;
  std::unique_ptr<TObject> object(s.Get());
  if (s.Status != stOk) {
    read.Problem = "the data is cut short or unreadable";
    return read;
  }
  const TObject* got = object.get();
  if (!got || typeid(*got) != typeid(TGlossaryCollection)) {
    read.Problem = "the file holds no glossary collection";
    return read;
  }
  std::unique_ptr<TGlossaryCollection> glossary(static_cast<TGlossaryCollection*>(object.release()));
  // Every user of the glossary takes each item as an entry.
  for (int i = 0; i < glossary->Count(); ++i) {
    if (glossary->EntryAt(i) == nullptr) {
      read.Problem = "item " + std::to_string(i + 1) + " is not a glossary entry";
      return read;
    }
  }
  read.Glossary = std::move(glossary);
  return read;
}

GlossaryLoad LoadGlossary(const std::string& fileName) {
  GlossaryLoad load;
  TBufStream s(fileName, stOpenRead, GlossaryReadBuffer);
  if (s.Status == stOk) load.Glossary = ReadGlossary(s).Glossary;
  if (!load.Glossary) load.Error = GlossaryLoadError;
  return load;
}
