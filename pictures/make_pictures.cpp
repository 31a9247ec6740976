// SPDX-License-Identifier: BSD-2-Clause
// Renders the program's main screens as SVG pictures for the README: the
// real application on the headless screen, driven by scripted keys, in the
// folder of the compiled data files.
//
//   tamso-pictures DATA_DIR OUT_DIR

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/title_screen.h"
#include "app/tutor_app.h"
#include "exam/exam_registration.h"
#include "pictures/svg_screen.h"
#include "platform/screen/headless_screen.h"

namespace {

struct Scene {
  const char* Name;
  std::vector<std::uint16_t> Keys;  // typed after the start-up help is closed
  std::string Text;                 // then these characters
  std::vector<std::uint16_t> Then = {};  // and then these keys
};

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  std::printf("wrote %s\n", path.c_str());
}

// Runs the application through `scene` and takes the picture when the
// script is used up (inside whatever modal loop it reached).
std::string Picture(const Scene& scene) {
  textscreen::HeadlessScreen screen;
  screen.Clock().SetTimeOfDay({10, 30, 0, 0});
  std::string svg;
  bool taken = false;
  int pushes = 0;
  std::unique_ptr<TTutorApp> app;
  screen.OnInputExhausted([&] {
    if (!taken && app) {
      taken = true;
      app->Idle();
      app->UpdateScreen();
      svg = ScreenToSvg(screen.Shown());
    }
    // Then out of every loop: F9 ends a final exam (its report closes it),
    // Esc closes boxes and windows, Alt-X quits.
    if (++pushes > 200) {
      std::fprintf(stderr, "tamso-pictures: the scene \"%s\" does not end\n", scene.Name);
      std::exit(1);
    }
    screen.PushKey(kbF9);
    screen.PushKey(kbEsc);
    screen.PushKey(kbAltX);
  });
  if (scene.Keys.empty() && scene.Text.empty() && std::string(scene.Name) == "help") {
    // The help window opens by itself at start: picture it there.
  } else {
    screen.PushKey(kbEsc);  // closes the help that opens at start
  }
  for (std::uint16_t k : scene.Keys) screen.PushKey(k);
  screen.PushText(scene.Text);
  for (std::uint16_t k : scene.Then) screen.PushKey(k);
  app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{});
  app->Run();
  return svg;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tamso-pictures DATA_DIR OUT_DIR\n");
    return 2;
  }
  std::string out = argv[2];
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  RegisterExamTypes();

  {
    textscreen::HeadlessScreen screen;
    std::string svg;
    screen.OnInputExhausted([&] {
      svg = ScreenToSvg(screen.Shown());
      screen.PushKey(kbEnter);
    });
    ShowTitleScreen(screen);
    Write(out + "/title.svg", svg);
  }

  const Scene scenes[] = {
      {"help", {}, ""},
      {"course", {kbAltS, kbDown, kbDown, kbEnter, kbPgDn, kbPgDn}, ""},
      {"practice", {kbAltP, kbEnter}, "B\r"},
      // F1 in the verdict box: the answer explained.
      {"explanation", {kbAltP, kbEnter}, "B\r", {kbF1}},
      // A whole exam answered B, then the Review button of its last box.
      {"review", {kbAltP, kbEnter}, [] {
         std::string answers;
         for (int q = 0; q < 20; ++q) answers += "B\r\r";
         return answers + "r";
       }()},
      {"final", {kbAltP, kbUp, kbUp, kbEnter}, "A"},
      {"glossary", {kbF4}, "Mo"},
      {"calculator", {kbF2}, "250000*6%"},
  };
  for (const Scene& s : scenes) {
    std::string svg = Picture(s);
    if (std::string(s.Name) == "final") {
      // The score report: F9 after the first answer.
      Scene report{"report", {kbAltP, kbUp, kbUp, kbEnter}, "A"};
      report.Keys.push_back(kbF9);
      Write(out + "/report.svg", Picture(report));
    }
    Write(out + "/" + s.Name + ".svg", svg);
  }
  return 0;
}
