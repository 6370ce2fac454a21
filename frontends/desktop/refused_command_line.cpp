// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/refused_command_line.h"

#include "frontends/desktop/command_line.h"
#include "frontends/desktop/desktop_system.h"
#include "frontends/desktop/joined_text.h"
#include "services/core/exit_statuses.h"

namespace newcomer {

// Reports the reason with the pointer to the help as an error, then returns the status, leaving
// the caller to end the process.
int refuse_command_line(const std::string& reason) {
    desktop_system::tell_player(joined({"newcomer: ", reason, "\n", try_help_text()}), true);
    return exit_status::kBadCommandLine;
}

}  // namespace newcomer
