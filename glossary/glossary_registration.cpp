// SPDX-License-Identifier: BSD-2-Clause
#include "glossary/glossary_registration.h"

#include "glossary/glossary_collection.h"
#include "glossary/glossary_entry.h"

constinit const TStreamRec RGlossaryEntry = StreamRec<TGlossaryEntry>(GlossaryEntryStreamType, "TGlossaryEntry");
constinit const TStreamRec RGlossaryCollection =
    StreamRec<TGlossaryCollection>(GlossaryCollectionStreamType, "TGlossaryCollection");

void RegisterGlossary() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterType(ReservedStreamRec(1280, "TTextPane (never streamed)"));
  RegisterType(RGlossaryEntry);
  RegisterType(RGlossaryCollection);
  RegisterType(ReservedStreamRec(1283, "TDefinitionPane (never streamed)"));
  RegisterType(ReservedStreamRec(1284, "TTermPane (never streamed)"));
  RegisterType(ReservedStreamRec(1285, "TTermListBox (never streamed)"));
  RegisterType(ReservedStreamRec(1286, "TGlossaryWindow (never streamed)"));
}
