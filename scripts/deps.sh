# Sourced by the other scripts: installs what Tarnlight needs from Debian's packages,
# quietly and only what is missing.
TARNLIGHT_BUILD_PACKAGES="cmake g++ make qt6-base-dev libgl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev"
# Needed by the end-to-end tests under a real X server, and by the package check (dpkg-dev,
# lintian, appstream, desktop-file-utils).
TARNLIGHT_TEST_PACKAGES="xvfb xdotool x11-utils xauth imagemagick dpkg-dev lintian appstream desktop-file-utils"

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
