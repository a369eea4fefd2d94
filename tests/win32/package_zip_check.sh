#!/usr/bin/env bash
# The Windows download as a user gets it: scripts/package-windows builds the zip; it must hold
# exactly the three programs and README.txt (CRLF line endings), the README must name every
# option that tarnlight.exe's usage lists, and the simulator and the listener taken from it
# must run under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
wine=/usr/lib/wine/wine64
. tests/support/own_home.sh
own_home_begin
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; own_home_end' EXIT
zip_file=$(scripts/package-windows >/dev/null && ls build-package/tarnlight-*-windows-x64.zip)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
fail() { echo "FAIL: $*"; exit 1; }

unzip -q "$zip_file" -d "$work/unpacked"
listed=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
[ "$listed" = "./README.txt ./tarnlight-announce.exe ./tarnlight-listen.exe ./tarnlight.exe " ] ||
    fail "the zip holds: $listed"
lines=$(wc -l <"$work/unpacked/README.txt")
[ "$(grep -c $'\r$' "$work/unpacked/README.txt")" -eq "$lines" ] || fail "README.txt has lines without CRLF"
for program in tarnlight-announce tarnlight-listen; do
    usage=$("$wine" "$work/unpacked/$program.exe" --help 2>&1) || fail "$program.exe --help failed"
    grep -q "Usage: $program" <<<"$usage" || fail "no usage from $program.exe: $usage"
done
# What the README tells of the program is true to it: each option of its usage, and the
# settings it keeps.
usage=$("$wine" "$work/unpacked/tarnlight.exe" --help 2>&1 | tr -d '\r') || fail "tarnlight.exe --help failed"
readme=$(tr -d '\r' <"$work/unpacked/README.txt")
for option in $(grep -o -- '--[a-z-]*' <<<"$usage" | sort -u); do
    grep -q -- "^$option" <<<"$readme" || fail "README.txt does not explain $option"
done
for word in TargetUser RememberBoards SilentAfterSeconds 'Tarnlight Settings' actions.ini '%APPDATA%\Tarnlight'; do
    grep -qF -- "$word" <<<"$readme" || fail "README.txt does not mention $word"
done
grep -qi "no command-line options\|no configuration file" <<<"$readme" && fail "README.txt still says there are none"
echo "PASS: $zip_file holds the three programs and README.txt, which tells their options; they run"
