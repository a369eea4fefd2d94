#!/usr/bin/env bash
# The Windows download as a user gets it: scripts/package-windows builds the zip; it must hold
# exactly the two programs and README.txt (CRLF line endings), and the board simulator taken
# from it must run under Wine.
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
[ "$listed" = "./README.txt ./tarnlight-announce.exe ./tarnlight.exe " ] || fail "the zip holds: $listed"
lines=$(wc -l <"$work/unpacked/README.txt")
[ "$(grep -c $'\r$' "$work/unpacked/README.txt")" -eq "$lines" ] || fail "README.txt has lines without CRLF"
usage=$("$wine" "$work/unpacked/tarnlight-announce.exe" --help 2>&1) || fail "tarnlight-announce.exe --help failed"
grep -q "Usage: tarnlight-announce" <<<"$usage" || fail "no usage from tarnlight-announce.exe: $usage"
echo "PASS: $zip_file holds the two programs and README.txt; the simulator runs"
