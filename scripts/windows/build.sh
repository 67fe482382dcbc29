#!/usr/bin/env bash
# Cross-builds the Windows client from Debian's sources: Qt and MariaDB
# Connector/C once into FAXORDERS_WINDOWS_CACHE (kept between runs), then the
# programs, their DLLs and the NSIS installer into build-windows/dist/.
set -euo pipefail
source "$(dirname "$0")/common.sh"
mkdir -p "$cache"
sudo=""; [ "$(id -u)" = 0 ] || sudo="sudo"

qt_version=6.4.2
mariadb_version=1:10.11.18-0+deb12u1

install_packages() {
  local packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  mingw-w64-x86-64-dev nsis wine wine64 dpkg-dev cmake ninja-build pkg-config
                  qt6-base-dev qt6-base-dev-tools fonts-nanum xvfb xauth poppler-utils python3-xlrd
                  mariadb-server mariadb-client x11-apps imagemagick ccache)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  local need_update=""
  # Sources come through the mirror the machine is configured with.
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local conf=/etc/apt/sources.list.d/debian.sources uri suites
    uri=$(awk '/^URIs:/ {print $2; exit}' "$conf")
    suites=$(awk '/^Suites:/ {$1=""; print; exit}' "$conf")
    printf 'Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$uri" "$suites" | $sudo tee /etc/apt/sources.list.d/faxorders-deb-src.sources >/dev/null
    need_update=1
  fi
  [ ${#missing[@]} -eq 0 ] && [ -z "$need_update" ] && return
  stage "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

write_toolchain() {
  cat > "$toolchain.new" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $mariadb_prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
  if cmp -s "$toolchain.new" "$toolchain"; then rm "$toolchain.new"; else mv "$toolchain.new" "$toolchain"; fi
}

build_qt() {
  [ -f "$qt_prefix/.done" ] && return
  local src=$cache/src/qt6-base build=$cache/build/$(basename "$qt_prefix")
  if [ ! -d "$src" ]; then
    stage "fetching Qt $qt_version's source"
    rm -rf "$cache/src/qt-fetch" && mkdir -p "$cache/src/qt-fetch"
    (cd "$cache/src/qt-fetch" && apt-get source -qq "qt6-base=$qt_version+dfsg-10" >/dev/null)
    mv "$cache/src/qt-fetch"/qt6-base-*/ "$src"
    rm -rf "$cache/src/qt-fetch"
  fi
  stage "building Qt (about 25 minutes on 2 cores)"
  # Without Debian's wintab sources the tablet support cannot build; SQL,
  # D-Bus, XML, Concurrent, JPEG, Direct2D and TUIO are not used; OpenGL
  # stays on because the Windows platform plugin needs it. DirectWrite goes
  # with Direct2D: Qt 6.4.2 builds its DirectWrite font engine only with
  # Direct2D, yet its print support calls that engine whenever DirectWrite is
  # on, and fails to link; fonts then come through GDI.
  slow cmake -G Ninja -S "$src" -B "$build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$qt_optimize -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$qt_optimize -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF -DFEATURE_tuiotouch=OFF
  # What the core and the command line need first, then the rest.
  slow cmake --build "$build" -j"$jobs" --target Core Network Test
  slow cmake --build "$build" -j"$jobs"
  slow cmake --install "$build"
  touch "$qt_prefix/.done"
}

build_mariadb() {
  [ -f "$mariadb_prefix/.done" ] && return
  local src=$cache/src/libmariadb build=$cache/build/libmariadb
  if [ ! -d "$src" ]; then
    stage "fetching MariaDB Connector/C's source"
    rm -rf "$cache/src/mariadb-fetch" && mkdir -p "$cache/src/mariadb-fetch"
    (cd "$cache/src/mariadb-fetch" && apt-get source -qq --download-only "mariadb=$mariadb_version" >/dev/null)
    # Only the connector inside the server's source is needed.
    tar -xf "$cache"/src/mariadb-fetch/mariadb_*.orig.tar.[gx]z -C "$cache/src/mariadb-fetch" --wildcards '*/libmariadb/*'
    mv "$cache"/src/mariadb-fetch/mariadb-*/libmariadb "$src"
    rm -rf "$cache/src/mariadb-fetch"
  fi
  stage "building MariaDB Connector/C (TLS through Schannel)"
  slow cmake -G Ninja -S "$src" -B "$build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$mariadb_prefix" -DWITH_SSL=SCHANNEL \
    -DWITH_UNIT_TESTS=OFF -DWITH_CURL=OFF -DCLIENT_PLUGIN_DIALOG=STATIC
  slow cmake --build "$build" -j"$jobs"
  slow cmake --install "$build"
  touch "$mariadb_prefix/.done"
}


build_programs() {
  stage "building the programs and the Windows tests"
  slow "$qt_prefix/bin/qt-cmake" -G Ninja -S "$root" -B "$build_dir" -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 \
    -DTEST_DB_PORT="${FAXORDERS_WINDOWS_TEST_DB_PORT:-3577}" >/dev/null
  slow cmake --build "$build_dir" -j"$jobs"
}

deploy() {
  stage "gathering the programs, DLLs and fonts in build-windows/dist/faxorders"
  local program=$dist/faxorders
  rm -rf "$program" && mkdir -p "$program"
  cmake --install "$build_dir" --prefix "$dist/install" >/dev/null
  cp "$dist"/install/bin/faxorders.exe "$dist"/install/bin/faxorders-cli.exe \
     "$dist"/install/bin/faxorders_pdfwriter.dll "$program/"
  rm -rf "$dist/install"
  local dll
  for dll in Core Gui Widgets PrintSupport Network; do cp "$qt_prefix/bin/Qt6$dll.dll" "$program/"; done
  # Printing on Windows is part of Qt's print support library itself: no plugin.
  local plugin
  for plugin in platforms/qwindows.dll platforms/qoffscreen.dll \
                styles/qwindowsvistastyle.dll imageformats/qgif.dll imageformats/qico.dll \
                tls/qschannelbackend.dll; do
    mkdir -p "$program/$(dirname "$plugin")"
    cp "$qt_prefix/plugins/$plugin" "$program/$plugin"
  done
  cp "$mariadb_prefix/lib/mariadb/libmariadb.dll" "$program/"
  # shellcheck disable=SC2046
  cp $(mingw_runtime) "$program/"
  # Qt's own texts in Korean (message box buttons, the print preview).
  mkdir -p "$program/translations"
  cp /usr/share/qt6/translations/qtbase_ko.qm /usr/share/qt6/translations/qt_ko.qm "$program/translations/" 2>/dev/null || true
  printf '[Paths]\nPrefix=.\nPlugins=.\nTranslations=translations\n' > "$program/qt.conf"
  # The Korean fonts the sheet needs where Windows lacks them, with their licence.
  mkdir -p "$program/fonts"
  local font
  for font in NanumGothic NanumGothicBold NanumGothicCoding NanumGothicCodingBold NanumBarunGothic NanumBarunGothicBold; do
    cp "/usr/share/fonts/truetype/nanum/$font.ttf" "$program/fonts/"
  done
  cp /usr/share/doc/fonts-nanum/copyright "$program/fonts/LICENSE-Nanum.txt"
  x86_64-w64-mingw32-strip --strip-unneeded "$program"/*.exe "$program"/*.dll
}

make_installer() {
  local version
  version=$(sed -n 's/^project(faxorders VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
  stage "making the installer faxorders-setup-$version.exe"
  rm -f "$dist"/faxorders-setup-*.exe
  makensis -V2 -DVERSION="$version" -DPROGRAM_DIR="$dist/faxorders" \
    -DOUTFILE="$dist/faxorders-setup-$version.exe" "$root/packaging/windows/installer.nsi"
}

install_packages
write_toolchain
case "${1:-}" in
  --dependencies-only) build_mariadb; build_qt; exit 0 ;;
  --mariadb-only) build_mariadb; exit 0 ;;
  --qt-only) build_qt; exit 0 ;;
esac
build_mariadb
build_qt
build_programs
deploy
make_installer
stage "done: $dist"
ls -l "$dist"
