// SPDX-License-Identifier: BSD-2-Clause
// tamso-crunch: the build's step from the title art to the program.
//
//   tamso-crunch PICTURE COLOURS OUT.cpp [OUT.bin]
//
// Reads the picture and colour files (screen_art.h), crunches them into
// exactly kTitleImageLength bytes and writes them as the C++ definition of
// TitleImage, and as raw bytes when a second output is named. Fails when
// the art does not fit.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "screenart/crunch_encoder.h"
#include "screenart/screen_art.h"
#include "app/title_image.h"

namespace {

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string CppSource(const std::vector<std::uint8_t>& bytes, const char* picture, const char* colours) {
  std::ostringstream out;
  namespace fs = std::filesystem;
  out << "// Made by tamso-crunch from " << fs::path(picture).filename().string() << " and "
      << fs::path(colours).filename().string() << "; edit those instead.\n"
      << "#include \"app/title_image.h\"\n\n"
      << "const std::uint8_t TitleImage[kTitleImageLength] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n   " : "") << " " << static_cast<int>(bytes[i]) << ",";
  }
  out << "\n};\n";
  return out.str();
}

bool WriteFile(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: tamso-crunch PICTURE COLOURS OUT.cpp [OUT.bin]\n");
    return 2;
  }
  std::string picture, colours;
  for (auto [path, text] : {std::pair{argv[1], &picture}, std::pair{argv[2], &colours}}) {
    if (!ReadFile(path, *text)) {
      std::fprintf(stderr, "tamso-crunch: cannot read %s\n", path);
      return 1;
    }
  }

  textscreen::CellBuffer cells;
  std::string error;
  if (!ParseScreenArt({argv[1], picture}, {argv[2], colours}, cells, error)) {
    std::fprintf(stderr, "tamso-crunch: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::uint8_t> bytes = CrunchScreen(cells);
  const std::size_t crunched = bytes.size();
  if (!PadCrunched(bytes, kTitleImageLength)) {
    std::fprintf(stderr,
                 "tamso-crunch: the title art crunches to %zu bytes, more than the %d the title image holds; "
                 "simplify it (fewer colour changes, longer runs of one character)\n",
                 crunched, kTitleImageLength);
    return 1;
  }

  if (!WriteFile(argv[3], CppSource(bytes, argv[1], argv[2])) ||
      (argc == 5 && !WriteFile(argv[4], std::string(bytes.begin(), bytes.end())))) {
    std::fprintf(stderr, "tamso-crunch: cannot write the output\n");
    return 1;
  }
  return 0;
}
