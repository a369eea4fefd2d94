# Sourced by the other scripts: installs what Tarnlight needs from Debian's packages,
# quietly and only what is missing.
TARNLIGHT_BUILD_PACKAGES="cmake g++ make qt6-base-dev libgl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev"
# Needed by the end-to-end tests under a real X server, by the package check (dpkg-dev,
# lintian, appstream, desktop-file-utils), by the stand-in for GVfs on a private bus (dbus,
# python3-gi), and by the check that the layer's headers sit beside <windows.h> (MinGW-w64).
TARNLIGHT_TEST_PACKAGES="xvfb xdotool x11-utils xauth imagemagick dpkg-dev lintian appstream
 desktop-file-utils dbus python3-gi gir1.2-glib-2.0 g++-mingw-w64-x86-64-posix"
# Needed by the real-server tests: the servers, the client programs the sessions start, a
# terminal, GVfs on a session bus, and what the tests use to look at them.
TARNLIGHT_SERVER_PACKAGES="openssh-server openssh-client inetutils-inetd inetutils-telnetd
 inetutils-telnet vsftpd samba samba-common-bin xrdp openssl freerdp2-x11 xterm xdg-utils
 gvfs gvfs-daemons gvfs-backends dbus dbus-daemon libglib2.0-bin python3 python3-dbus python3-gi
 gir1.2-glib-2.0 iproute2"
# Needed by the Windows cross build and its runs under Wine (scripts/cross-build,
# scripts/wine-test) and by the Windows download.
TARNLIGHT_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine64 zip"

tarnlight_install() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo -n"
        else
            echo "Tarnlight needs these Debian packages: ${missing[*]}" >&2
            echo "Install them as root:  apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq >/dev/null
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
