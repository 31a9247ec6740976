// tamso: the start of the program. The terminal is taken over, the title
// shows until a key is pressed, then the application runs until the user
// quits.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/fatal_exit.h"
#include "app/title_screen.h"
#include "app/tutor_app.h"
#include "exam/exam_registration.h"
#include "platform/os/file_search.h"
#include "platform/os/system_info.h"
#include "platform/screen/sound_mode.h"
#include "platform/screen/terminal_screen.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::string answer = CommandLineAnswer(args); !answer.empty()) {
    std::fputs(answer.c_str(), stdout);
    return 0;
  }
  // Data files not in the current directory come from the installed ones.
  os::SetDataDirectories({InstalledDataDirectory(os::OwnPath())});

  std::string error;
  auto terminal = textscreen::TerminalScreen::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "tamso: %s\n", error.c_str());
    return 2;
  }
  SetFatalExitRestore(&textscreen::TerminalScreen::Restore);
  // Over SSH the tones would sound on the remote machine: TAMSO_SOUND
  // (speaker, bell, off) chooses, else the session decides.
  terminal->SetSoundMode(
      textscreen::ChooseSoundMode(os::EnvironmentVariable("TAMSO_SOUND"), textscreen::RemoteSession()));
  RegisterExamTypes();
  ShowTitleScreen(*terminal);

  {
    TTutorApp app(*terminal, args);
    app.Run();
  }
  return 0;
}
