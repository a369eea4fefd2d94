#!/usr/bin/env bash
# Packs the build tree it is given with cpack (into a temporary folder) and checks the Debian
# package: its files, its declared relations, that the program is stripped, and what lintian
# and appstreamcli say of it.
#   package_check.sh <build dir> [broker|no-broker]        exit 77 (skipped) when one of the tools it runs is missing
set -uo pipefail

build=${1:?usage: package_check.sh <build dir> [broker|no-broker]}
broker=${2:-no-broker}
for tool in dpkg-deb lintian appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB -B "$tmp" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echo "FAIL: cpack could not make the package (are the programs and tarnlight_docs built?)"
    exit 1
fi
debs=("$tmp"/tarnlight_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no tarnlight_*.deb in $tmp"; ls -R "$tmp"; exit 1; }
deb=${debs[0]}

# Files, with the mode they must have.
listing=$(dpkg-deb -c "$deb" | awk '{print $1, $6}')
while read -r mode path; do
    grep -qx -- "$mode ./$path" <<<"$listing" || fail "missing $mode $path"
done <<'EOF'
-rwxr-xr-x usr/bin/tarnlight
-rwxr-xr-x usr/bin/tarnlight-announce
-rwxr-xr-x usr/bin/tarnlight-listen
-rwxr-xr-x usr/bin/tarnlight-smb-login
-rw-r--r-- usr/share/applications/tarnlight.desktop
-rw-r--r-- usr/share/metainfo/example.tarnlight.tarnlight.metainfo.xml
-rw-r--r-- usr/share/icons/hicolor/16x16/apps/tarnlight.png
-rw-r--r-- usr/share/icons/hicolor/32x32/apps/tarnlight.png
-rw-r--r-- usr/share/icons/hicolor/48x48/apps/tarnlight.png
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/tarnlight.svg
-rw-r--r-- usr/share/man/man1/tarnlight.1.gz
-rw-r--r-- usr/share/man/man1/tarnlight-announce.1.gz
-rw-r--r-- usr/share/man/man1/tarnlight-listen.1.gz
-rw-r--r-- usr/share/man/man1/tarnlight-smb-login.1.gz
-rw-r--r-- usr/share/doc/tarnlight/copyright
-rw-r--r-- usr/share/doc/tarnlight/changelog.gz
-rw-r--r-- usr/share/doc/tarnlight/examples/actions.ini
EOF

# Relations: the Qt libraries come from the program's own needs (shlibdeps), the terminal and
# the client programs are declared by hand.
depends=$(dpkg-deb -f "$deb" Depends)
grep -Eq '(^|, )libqt6widgets6( \([^)]*\))?(,|$)' <<<"$depends" || fail "Depends lacks the Qt 6 widgets library: $depends"
grep -Eq '(^|, )xterm \| x-terminal-emulator(,|$)' <<<"$depends" || fail "Depends lacks 'xterm | x-terminal-emulator': $depends"
recommends=$(dpkg-deb -f "$deb" Recommends | tr -d ' ' | tr ',' '\n' | sort | paste -sd,)
expected=$(tr ',' '\n' <<<"telnet,openssh-client,freerdp2-x11,xdg-utils,libglib2.0-bin,gvfs-backends" | sort | paste -sd,)
[ "$recommends" = "$expected" ] || fail "Recommends is '$recommends', expected '$expected'"

# The desktop entry starts the packaged program and names the packaged icon.
dpkg-deb -x "$deb" "$tmp/root"
desktop="$tmp/root/usr/share/applications/tarnlight.desktop"
if [ -f "$desktop" ]; then
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$tmp/root/usr/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', which the package lacks"
    [ -f "$tmp/root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the desktop entry names icon '$icon', which the package lacks"
fi

# One version throughout: the package's, the newest changelog entry's and the newest AppStream
# release's are the project's.
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package_version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(zcat "$tmp/root/usr/share/doc/tarnlight/changelog.gz" 2>/dev/null | dpkg-parsechangelog -l - -S Version 2>/dev/null)
release_version=$(grep -o '<release version="[^"]*"' "$tmp"/root/usr/share/metainfo/*.metainfo.xml 2>/dev/null | head -1 | cut -d'"' -f2)
for v in "package:$package_version" "changelog:$changelog_version" "metainfo release:$release_version"; do
    [ "${v#*:}" = "$project_version" ] || fail "the ${v%%:*} version is '${v#*:}', the project's is $project_version"
done

# With the broker: the relay's services, and libmosquitto among the relations.
if [ "$broker" = broker ]; then
    for unit in lib/systemd/system/tarnlight-relay.service usr/lib/systemd/user/tarnlight-relay.service; do
        grep -qx -- "-rw-r--r-- ./$unit" <<<"$listing" || fail "missing -rw-r--r-- $unit"
    done
    grep -Eq '(^|, )libmosquitto1( \([^)]*\))?(,|$)' <<<"$depends" || fail "Depends lacks libmosquitto1: $depends"
fi

# The listing program runs where there is no display: it needs no Qt library at all.
listen="$tmp/root/usr/bin/tarnlight-listen"
if [ -f "$listen" ]; then
    needed=$(readelf -d "$listen" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | paste -sd' ')
    grep -q 'libQt' <<<"$needed" && fail "usr/bin/tarnlight-listen needs Qt: $needed"
fi

# What Debian's own checks say: no error and no warning from lintian (its notes and
# informational tags are allowed), a clean desktop entry, and metadata that AppStream accepts
# together with the desktop entry and icons it names.
if ! lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1; then
    cat "$tmp/lintian.log"
    fail "lintian reports errors or warnings"
fi
# Not even a hint, such as the one for a second main category (the entry would stand in two
# menus).
desktop_notes=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects the desktop entry"
[ -z "$desktop_notes" ] || fail "desktop-file-validate: $desktop_notes"
if ! appstreamcli validate-tree --no-net "$tmp/root" >"$tmp/appstream.log" 2>&1; then
    cat "$tmp/appstream.log"
    fail "appstreamcli does not accept the metadata"
fi

# The packaged program is stripped.
program="$tmp/root/usr/bin/tarnlight"
if [ -f "$program" ]; then
    readelf -S "$program" | grep -q '\.symtab' && fail "usr/bin/tarnlight is not stripped"
fi

[ "$failures" -eq 0 ] && echo "package $(basename "$deb"): all checks passed"
exit $((failures > 0))
