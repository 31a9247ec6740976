// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The glossary's stream types, registered in number order:
//   1280 TTextPane   1281 TGlossaryEntry   1282 TGlossaryCollection
//   1283 TDefinitionPane   1284 TTermPane   1285 TTermListBox
//   1286 TGlossaryWindow
// Only the entry and the collection are ever read or written. The five
// view types (the glossary window and its views) are never streamed, and
// the framework's own views, whose stream form theirs would extend, have
// none: their numbers are kept taken so that nothing else claims them, and
// Get refuses them.
//
// Registers once; later calls do nothing.

#include "platform/tv/stream_registry.h"

extern const TStreamRec RGlossaryEntry;
extern const TStreamRec RGlossaryCollection;

void RegisterGlossary();
