// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The stream types of topic files: TTopicText 10000, TTopicIndex 10001.

#include "platform/tv/stream_registry.h"

extern const TStreamRec RTopicText;
extern const TStreamRec RTopicIndex;

// Registers both once; later calls do nothing.
void RegisterTopicTypes();
