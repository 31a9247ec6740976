// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/crunched_dump.h"

#include "screenart/crunched_screen.h"
#include "screenart/screen_art.h"
#include "screenart/text_memory.h"

std::string DumpCrunchedScreen(const std::vector<std::uint8_t>& data) {
  // Cells the data leaves alone show as character 0 on attribute 0.
  TextMemory memory;
  const DecodeReport report = DecodeCrunched(data, memory.Bytes(TextSegment::Colour));
  textscreen::CellBuffer cells({TextMemory::kColumns, TextMemory::kRows});
  memory.Store(TextSegment::Colour, cells);

  std::string text = "# Crunched screen: " + std::to_string(data.size()) + " bytes, " +
                     std::to_string(report.NextLines) + " next-line codes";
  if (report.DroppedCells > 0) text += ", " + std::to_string(report.DroppedCells) + " cells past row 25 dropped";
  if (report.Truncated) text += ", ends inside a run code";
  text += "\n";
  return text + PictureText(cells, "Picture") + ColoursText(cells, "Colours");
}
