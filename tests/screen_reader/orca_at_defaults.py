# SPDX-License-Identifier: GPL-2.0-or-later
"""Debian's Orca at its first-run defaults, for one test's desktop.

    /usr/bin/python3 orca_at_defaults.py [DEBUG_FILE]

It starts Orca as the `orca` command does (the settings of the data folder, fresh for each test:
Orca's defaults; then Orca's own main loop), but without the command's search for the user's
other Orcas: that refuses to start beside one, and `--replace` ends every one of them, whatever
display or session it reads. This Orca reads the display and the buses of the environment it is
given and no other, and since its process is not named "orca", another Orca's `--replace`
leaves it alone too. With DEBUG_FILE, Orca writes its debugging output there.
"""

import sys

from orca import debug

if len(sys.argv) > 1:
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(sys.argv[1], "w", encoding="utf-8")

from orca import orca  # noqa: E402  (after the debugging output is set, as the command does)

manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
