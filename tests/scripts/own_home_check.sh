#!/usr/bin/env bash
# tests/support/run_in_own_home.sh, which every test runs under: the test's exit status comes
# through unchanged (a lost failure or skip code would pass every test), the test sees a home,
# XDG folders and TMPDIR in one fresh folder and none of the caller's session, and the folder
# is gone afterwards, whatever the test left in it.
set -u
wrapper=$(dirname "$(realpath "$0")")/../support/run_in_own_home.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for status in 0 1 77 134; do
    TMPDIR=$work bash "$wrapper" sh -c "exit $status"
    seen=$?
    [ "$seen" -eq "$status" ] || fail "exit status $status came out as $seen"
done

# What a test sees, from inside; the caller's session as a desktop would have it.
TMPDIR=$work HOME=/nonexistent/home DISPLAY=:9 DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
    LANG=de_DE.UTF-8 bash "$wrapper" sh -c '
    for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR TMPDIR; do
        eval "echo $name=\$$name"
    done
    echo "session=${DISPLAY:-}${DBUS_SESSION_BUS_ADDRESS:-} locale=$LC_ALL tz=$TZ"
    stat -c "runtime=%a" "$XDG_RUNTIME_DIR"
    touch "$HOME/left-behind" "$TMPDIR/left-behind"' >"$work/seen"
cat "$work/seen"
own=$(sed -n 's|^HOME=\(.*\)/home$|\1|p' "$work/seen")
[ -n "$own" ] || fail "HOME is not a home of its own"
case "$own" in "$work"/*) ;; *) fail "the folder $own is not in TMPDIR ($work)" ;; esac
[ "$(grep -c "=$own/" "$work/seen")" -eq 7 ] || fail "not every folder is in $own"
grep -qx 'session= locale=C.UTF-8 tz=UTC' "$work/seen" || fail "the caller's session or locale came through"
grep -qx 'runtime=700' "$work/seen" || fail "XDG_RUNTIME_DIR is not private (0700)"
[ ! -e "$own" ] || fail "$own is left after the test"

[ "$failures" -eq 0 ] && echo "PASS" || exit 1
