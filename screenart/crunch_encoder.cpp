// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/crunch_encoder.h"

#include <algorithm>

#include "screenart/crunched_screen.h"

using namespace crunch;

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kLongestRun = 256;

class Encoder {
 public:
  std::vector<std::uint8_t> Out;

  // Codes for only the parts of the attribute that change.
  void SetAttribute(std::uint8_t attr) {
    if ((attr & 0x0F) != (attribute_ & 0x0F)) Out.push_back(attr & 0x0F);
    if ((attr & 0x70) != (attribute_ & 0x70)) Out.push_back(static_cast<std::uint8_t>(kFirstBackground + ((attr >> 4) & 7)));
    if ((attr & 0x80) != (attribute_ & 0x80)) Out.push_back(kBlinkToggle);
    attribute_ = attr;
  }

  // `count` copies of `ch` in the current attribute, by whichever is
  // shorter: literals or a run code. Characters below 32 are codes, so
  // they always go through a run.
  void Write(std::uint8_t ch, int count) {
    while (count > 0) {
      const int chunk = std::min(count, kLongestRun);
      const auto n = static_cast<std::uint8_t>(chunk - 1);
      if (ch == ' ' && chunk > 2) {
        Out.insert(Out.end(), {kSpaceRun, n});
      } else if (ch < kFirstLiteral || chunk > 3) {
        Out.insert(Out.end(), {kCharRun, n, ch});
      } else {
        Out.insert(Out.end(), static_cast<std::size_t>(chunk), ch);
      }
      count -= chunk;
    }
  }

 private:
  std::uint8_t attribute_ = 0;  // as the decoder starts
};

}  // namespace

std::vector<std::uint8_t> CrunchScreen(const textscreen::CellBuffer& cells) {
  Encoder encoder;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns;) {
      const textscreen::Cell cell = cells.At(x, y);
      int end = x + 1;
      while (end < kColumns && cells.At(end, y) == cell) ++end;
      encoder.SetAttribute(cell.Attr);
      encoder.Write(cell.Char, end - x);
      x = end;
    }
    encoder.Out.push_back(kNextLine);
  }
  return std::move(encoder.Out);
}

bool PadCrunched(std::vector<std::uint8_t>& data, std::size_t length) {
  if (data.size() > length || data.empty() || data.back() != kNextLine) return false;
  data.insert(data.end() - 1, length - data.size(), kFirstNoOp);
  return true;
}
