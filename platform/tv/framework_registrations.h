// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The framework's own stream types, registered under its standard numbers.
// Each call registers its group once (later calls do nothing). Numbers of
// framework types that have no stream form here are kept taken all the
// same, so that no program type can claim them:
//   RegisterViews   1-7      RegisterDialogs  10-20
//   RegisterApp    30-31     RegisterMenus    40-42
//   RegisterObjects 50-52    RegisterStdDlg   60-67
// When one of those types gains a stream form, its record takes the place
// of the reservation in the group's registration.

#include "platform/tv/stream_registry.h"

// TCollection, type 50.
extern const TStreamRec RCollection;

void RegisterObjects();
void RegisterViews();
void RegisterMenus();
void RegisterDialogs();
void RegisterApp();
void RegisterStdDlg();
