#!/usr/bin/env bash
# Sourced by the other scripts: installs what Tarnlight needs from Debian's packages,
# quietly and only what is missing. Run as a command (as root), it installs the packages named,
# or without names everything scripts/test needs, the same way:
#   sudo scripts/deps.sh [PACKAGE...]
# Nothing installed here is started or enabled as a service:
# the tests start their own servers in private namespaces, and a workstation must not end up
# serving SSH, Telnet, FTP, SMB or RDP because its developer ran the tests.
TARNLIGHT_BUILD_PACKAGES="cmake g++ make pkgconf qt6-base-dev libglib2.0-dev libgl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
 libmosquitto-dev nlohmann-json3-dev"
# What the sessions start (as the package's dependencies and recommendations bring them): a
# terminal, the Telnet and SSH clients, xdg-open, FreeRDP, and GVfs with its backends and gio.
TARNLIGHT_CLIENT_PACKAGES="xterm inetutils-telnet openssh-client xdg-utils freerdp2-x11 gvfs
 gvfs-daemons gvfs-backends libglib2.0-bin"
# Needed by the end-to-end tests under a real X server, by the package check (dpkg-dev,
# lintian, appstream, desktop-file-utils), by the stand-in for GVfs on a private bus (dbus,
# python3-gi), by the check that the layer's headers sit beside <windows.h> (MinGW-w64), and by
# the fuzz targets that run as tests (clang's libFuzzer), and by the broker's tests (a real
# Mosquitto with its clients, certificates made with openssl, socat between namespaces).
TARNLIGHT_TEST_PACKAGES="xvfb xdotool x11-utils xauth imagemagick dpkg-dev lintian appstream
 desktop-file-utils dbus python3-gi gir1.2-glib-2.0 g++-mingw-w64-x86-64-posix clang
 libclang-rt-dev mosquitto mosquitto-clients socat openssl"
# Needed by the real-server tests: the servers, the client programs the sessions start, a
# terminal, GVfs on a session bus, and what the tests use to look at them.
TARNLIGHT_SERVER_PACKAGES="openssh-server inetutils-inetd inetutils-telnetd vsftpd samba
 samba-common-bin xrdp openssl dbus dbus-daemon python3 python3-dbus python3-gi gir1.2-glib-2.0
 iproute2 $TARNLIGHT_CLIENT_PACKAGES"
# Needed by the Windows cross build and its runs under Wine (scripts/cross-build,
# scripts/wine-test) and by the Windows download (zip, and unzip to look into it).
TARNLIGHT_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine64 zip unzip"
# Everything scripts/test needs, both halves and --sanitize with the fuzz targets, installed
# before it builds anything: xvfb-run's xauth and python3 for scripts/wine-test.
TARNLIGHT_ALL_TEST_PACKAGES="$TARNLIGHT_BUILD_PACKAGES $TARNLIGHT_TEST_PACKAGES $TARNLIGHT_SERVER_PACKAGES
 $TARNLIGHT_WINDOWS_PACKAGES xauth python3"

# The packages named that are not installed, each once, in the order named.
tarnlight_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done | awk '!seen[$0]++'
}

tarnlight_install() {
    local missing=()
    mapfile -t missing < <(tarnlight_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo -n"
        else
            # The same installation as here, services kept off: this file run as a command.
            echo "Tarnlight needs these Debian packages: ${missing[*]}" >&2
            echo "Install them as root (no service is started or enabled):" >&2
            echo "  sudo $(realpath "${BASH_SOURCE[0]}") ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing ${missing[*]} ..."
    local before
    before=$(mktemp)
    dpkg-query -W -f='${Package}\n' | sort > "$before"
    # Debian starts a service on installation unless policy-rc.d says no (exit 101). One that
    # is already in place is the machine's own and stays as it is.
    local policy=/usr/sbin/policy-rc.d ours=""
    if [ ! -e "$policy" ]; then
        printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
        $sudo chmod 755 "$policy"
        ours=1
    fi
    local rc=0
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null || rc=$?
    [ $rc -ne 0 ] || $sudo env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || rc=$?
    [ -z "$ours" ] || $sudo rm -f "$policy"
    local added
    added=$(dpkg-query -W -f='${Package}\n' | sort | comm -13 "$before" -)
    rm -f "$before"
    tarnlight_disable_services $added
    return $rc
}

# Leaves the services of newly installed packages disabled: their systemd units, their init
# scripts and their inetd entries. Packages that were there before keep their state.
tarnlight_disable_services() {
    local pkg file sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
    for pkg in "$@"; do
        while IFS= read -r file; do
            case "$file" in
                /lib/systemd/system/*.service|/lib/systemd/system/*.socket|\
                /usr/lib/systemd/system/*.service|/usr/lib/systemd/system/*.socket)
                    # Works without a running systemd too: it only removes the links.
                    [ -L "$file" ] || [[ "$file" == *@.* ]] || ! command -v systemctl >/dev/null ||
                        $sudo systemctl disable --quiet "${file##*/}" >/dev/null 2>&1 || true ;;
                /etc/init.d/*)
                    $sudo update-rc.d "${file##*/}" disable >/dev/null 2>&1 || true ;;
            esac
        done < <(dpkg -L "$pkg" 2>/dev/null)
    done
    if printf '%s\n' "$@" | grep -qx inetutils-telnetd && command -v update-inetd >/dev/null; then
        $sudo update-inetd --disable telnet >/dev/null 2>&1 || true
    fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    if [ $# -eq 0 ]; then
        set -- $TARNLIGHT_ALL_TEST_PACKAGES
    fi
    tarnlight_install "$@"
fi
