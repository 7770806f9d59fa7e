# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the installed Orca as `orca` would, with its debug log written a
line at a time: Orca writes the log through a buffer, and what it said last
would otherwise reach the file only once more had come after it.

usage: run_orca.py DEBUG_LOG [ORCA OPTION...]
"""

import builtins
import os
import runpy
import sys

debug_log = os.path.abspath(sys.argv[1])
opened_by_python = builtins.open


def open_log_by_line(file, mode="r", buffering=-1, *arguments, **keywords):
    if isinstance(file, str) and os.path.abspath(file) == debug_log and "w" in mode:
        buffering = 1
    return opened_by_python(file, mode, buffering, *arguments, **keywords)


builtins.open = open_log_by_line
sys.argv = ["orca", "--debug-file=" + debug_log] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
