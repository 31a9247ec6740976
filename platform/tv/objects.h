// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The root of the framework's object types: anything that a collection
// holds or a stream stores.

class TObject {
 public:
  virtual ~TObject() = default;
};
