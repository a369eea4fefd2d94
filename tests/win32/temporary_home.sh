# Sourced by the Windows half (scripts/wine-test, scripts/package-windows, the checks here):
# temporary_home_begin gives everything started afterwards a home, XDG folders and a TMPDIR of
# its own in one temporary folder; temporary_home_end removes it (call it on exit, after the
# last wineserver has ended). Wine writes into the home (winemenubuilder's menus and file
# associations, off here as well), Qt its QtProject.conf, and Debian's wineserver keeps its
# socket folder (wine-XXXXXX) under TMPDIR: so nothing of theirs is left in the real home or
# in /tmp.
temporary_home_begin() {
    temporary_home=$(mktemp -d "${TMPDIR:-/tmp}/tarnlight-home.XXXXXX")
    mkdir -m 700 "$temporary_home"/{home,config,data,cache,state,runtime,tmp}
    export HOME=$temporary_home/home TMPDIR=$temporary_home/tmp
    export XDG_CONFIG_HOME=$temporary_home/config XDG_DATA_HOME=$temporary_home/data
    export XDG_CACHE_HOME=$temporary_home/cache XDG_STATE_HOME=$temporary_home/state
    export XDG_RUNTIME_DIR=$temporary_home/runtime
    export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
}

temporary_home_end() {
    [ -z "${temporary_home:-}" ] || rm -rf "$temporary_home"
    temporary_home=
}
