#!/usr/bin/env bash
# Runs one test in a home, XDG folders and TMPDIR of its own (own_home.sh), with the same
# locale and time zone on every machine and without the desktop session it was started from
# (its display and session bus are not the tests' to use: those that need one start their own).
#   run_in_own_home.sh PROGRAM [ARGS...]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/own_home.sh"
own_home_begin || exit 1
trap own_home_end EXIT
trap 'exit 143' TERM INT HUP
export LC_ALL=C.UTF-8 TZ=UTC
unset LANG LANGUAGE DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_DIRS XDG_DATA_DIRS \
      XDG_CURRENT_DESKTOP XDG_SESSION_TYPE TERMINAL BROWSER
# Not exec'd, so that the folder is removed after the test.
"$@"
