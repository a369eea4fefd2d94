# Sourced by the test scripts: own_home_begin gives everything started afterwards a home, XDG
# folders and a TMPDIR of its own in one temporary folder, and the C.UTF-8 locale and UTC;
# own_home_end removes it (call it on exit, after the last process that writes there has
# ended). So no test reads or writes the user's real home or leaves anything in /tmp: Qt writes
# its QtProject.conf into the home, Wine its menus and file associations (winemenubuilder, off
# here as well), and Debian's wineserver keeps its socket folder (wine-XXXXXX) under TMPDIR.
own_home_begin() {
    own_home=$(mktemp -d "${TMPDIR:-/tmp}/tarnlight-home.XXXXXX")
    chmod 711 "$own_home"   # the real-server fixtures' users pass through to their folders in TMPDIR
    mkdir "$own_home"/{home,config,data,cache,state,tmp}
    mkdir -m 700 "$own_home/runtime"
    export HOME=$own_home/home TMPDIR=$own_home/tmp
    export XDG_CONFIG_HOME=$own_home/config XDG_DATA_HOME=$own_home/data
    export XDG_CACHE_HOME=$own_home/cache XDG_STATE_HOME=$own_home/state
    export XDG_RUNTIME_DIR=$own_home/runtime
    export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
    # The machine's locale decides nothing: Wine turns command-line arguments into Windows text
    # by it, so a non-ASCII argument was lost where the locale is C (a fresh machine's).
    export LC_ALL=C.UTF-8 TZ=UTC
    unset LANG LANGUAGE
}

own_home_end() {
    [ -z "${own_home:-}" ] || rm -rf "$own_home"
    own_home=
}
