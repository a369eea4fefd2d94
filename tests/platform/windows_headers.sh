#!/usr/bin/env bash
# Compiles one file that includes MinGW's <windows.h> and then every interface header of the
# platform layer. A name of the layer that <windows.h> defines as a macro or type breaks it.
set -euo pipefail
src=${1:?usage: windows_headers.sh SOURCE_DIR}/src
compiler=x86_64-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || { echo "$compiler is missing (scripts/deps.sh installs it)" >&2; exit 1; }
{
    echo '#include <windows.h>'
    for header in "$src"/platform/*.h; do echo "#include \"platform/${header##*/}\""; done
    echo 'int main() { return 0; }'
} | "$compiler" -std=c++20 -Wall -Wextra -fsyntax-only -I"$src" -x c++ -
