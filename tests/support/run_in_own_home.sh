#!/usr/bin/env bash
# Runs one test in folders of its own: HOME, the XDG folders and TMPDIR in one temporary folder
# that goes when the test ends, so no test reads or writes the user's real home, meets the
# desktop session it was started from, or leaves anything in /tmp.
#   run_in_own_home.sh PROGRAM [ARGS...]
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/tarnlight-test.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
chmod 711 "$root"   # the real-server fixtures' users pass through to their folders in TMPDIR
trap 'exit 143' TERM INT HUP
mkdir "$root"/{home,config,data,cache,state,tmp}
mkdir -m 700 "$root/runtime"
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data \
       XDG_CACHE_HOME=$root/cache XDG_STATE_HOME=$root/state XDG_RUNTIME_DIR=$root/runtime \
       TMPDIR=$root/tmp
# The same words and times on every machine; the user's display and session bus are not the
# tests' to use (those that need one start their own).
export LC_ALL=C.UTF-8 TZ=UTC
unset LANG LANGUAGE DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_DIRS XDG_DATA_DIRS \
      XDG_CURRENT_DESKTOP XDG_SESSION_TYPE TERMINAL BROWSER
# Not exec'd, so that the folder is removed after the test.
"$@"
