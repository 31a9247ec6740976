// SPDX-License-Identifier: BSD-2-Clause
// tamso: the start of the program. The terminal is taken over, the title
// shows until a key is pressed, then the application runs until the user
// quits, keeping the study record (unless it is off).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_search.h"
#include "app/fatal_exit.h"
#include "app/status_keys.h"
#include "app/title_screen.h"
#include "app/tutor_app.h"
#include "exam/exam_registration.h"
#include "platform/os/file_search.h"
#include "platform/os/system_info.h"
#include "platform/screen/sound_mode.h"
#include "platform/screen/terminal_screen.h"
#include "record/progress_report.h"
#include "record/record_place.h"
#include "record/study_record.h"

int main(int argc, char** argv) {
  CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.What == CommandLine::Outcome::Answer) {
    std::fputs(line.Text.c_str(), stdout);
    return 0;
  }
  if (line.What == CommandLine::Outcome::Misuse) {
    std::fputs(line.Text.c_str(), stderr);
    return kMisuseStatus;
  }
  if (line.Progress) {
    // Text on standard output only: the terminal is never taken over.
    const record::ProgressCommandResult progress =
        record::RunProgressCommand(record::ChooseRecordPlace(line.NoRecord));
    std::fputs(progress.Out.c_str(), stdout);
    std::fputs(progress.Err.c_str(), stderr);
    return progress.ExitCode;
  }
  if (line.DataDirectory && !std::filesystem::is_directory(*line.DataDirectory)) {
    std::fprintf(stderr, "tamso: --data %s: no such directory\n", line.DataDirectory->c_str());
    return kMisuseStatus;
  }
  // A directory the user names, then the current one, then the share folders.
  DataSearch search = ProgramDataSearch(line.DataDirectory, os::OwnPath());
  os::SetDataDirectories(std::move(search.Later), std::move(search.First));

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

  // Opened here, it outlives the application; a record that cannot be
  // kept is off, and the application says why once.
  record::StudyRecord studyRecord(record::ChooseRecordPlace(line.NoRecord));
  // In a terminal that keeps F1 and F10, the status line names Esc 1 and Esc 0.
  SetStatusKeyWording(StatusKeyWordingFor(os::EnvironmentVariable("VTE_VERSION")));
  {
    TTutorApp app(*terminal, line.ProgramArguments, &studyRecord);
    app.Run();
  }
  return 0;
}
