// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Where the study record lives, or that there is none: the learner's
// state directory ($XDG_STATE_HOME/tamso, by default ~/.local/state/tamso)
// holds record.sqlite. --no-record or TAMSO_RECORD=off turn it off.

#include <optional>
#include <string>

namespace record {

struct RecordPlace {
  bool Off = false;       // nothing is read or written
  std::string Directory;  // the tamso directory, made on first use
  std::string Path;       // Directory + "/record.sqlite"
  std::string Problem;    // why there is no place (then Off): one line
};

// From the values themselves: `noRecordOption` for --no-record, then
// TAMSO_RECORD ("off" in any letter case turns the record off),
// XDG_STATE_HOME (used only when absolute, as the base directory rules
// say) and HOME. Without a home the record is off and Problem says so.
RecordPlace RecordPlaceFrom(bool noRecordOption, const std::optional<std::string>& tamsoRecord,
                            const std::optional<std::string>& xdgStateHome, const std::optional<std::string>& home);

// The same from the environment; HOME, when unset, from the password
// database.
RecordPlace ChooseRecordPlace(bool noRecordOption);

}  // namespace record
