# Shared by build.sh and test.sh: where the Windows build keeps its pieces.
# shellcheck shell=bash
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${FAXORDERS_WINDOWS_CACHE:-$HOME/.cache/faxorders-windows}
jobs=${FAXORDERS_WINDOWS_JOBS:-2}
# FAXORDERS_WINDOWS_QT_OPTIMIZE chooses the compiler's optimisation for Qt
# (default -O2); another choice gets a Qt of its own in the cache. On a
# machine busy with other builds, -O0 halves Qt's build time.
qt_optimize=${FAXORDERS_WINDOWS_QT_OPTIMIZE:--O2}
qt_prefix=$cache/qt6-windows
[ "$qt_optimize" = -O2 ] || qt_prefix=$cache/qt6-windows$qt_optimize
mariadb_prefix=$cache/mariadb-windows
toolchain=$cache/mingw-toolchain.cmake
build_dir=$root/build-windows/build
# A build folder per Qt, as CMake keeps the Qt it found first.
[ "$qt_optimize" = -O2 ] || build_dir=$root/build-windows/build$qt_optimize
dist=$root/build-windows/dist
wine=/usr/lib/wine/wine64

stage() { printf '[%(%H:%M:%S)T] %s\n' -1 "$*"; }
# Long builds yield to everything else on the machine.
slow() { nice -n 19 ionice -c3 "$@"; }

# The MinGW runtime DLLs the programs and Qt link to.
mingw_runtime() {
  local gcc_dir
  gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
  echo "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll
}
