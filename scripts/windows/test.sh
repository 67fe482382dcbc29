#!/usr/bin/env bash
# Runs the Windows build (scripts/windows/build.sh) under Wine on an X
# display of its own, against a private MariaDB on loopback:
#   1. the core's test suites and the Windows-only tests, through ctest;
#   2. the codec's whole table, compared with the Linux build's;
#   3. the command line: search, confirm, print --pdf and export give the
#      same output, database changes and files as the Linux build;
#   4. the window on the demo data (a screenshot in build-windows/test/);
#   5. the installer, silently, and the installed programs.
# FAXORDERS_TEST_DB_PORT (default 3577) and FAXORDERS_WINDOWS_DISPLAY
# (default :97) choose the database's port and the display. With only a
# core build (-DFAXORDERS_CORE_ONLY=ON, named by FAXORDERS_WINDOWS_BUILD_DIR:
# no Qt GUI yet), steps 1 to 3 run without the PDF and 4 and 5 are skipped.
set -euo pipefail
source "$(dirname "$0")/common.sh"
port=${FAXORDERS_TEST_DB_PORT:-3577}
display=${FAXORDERS_WINDOWS_DISPLAY:-:97}
out=$root/build-windows/test
rm -rf "$out" && mkdir -p "$out"
failures=()
check() { # check NAME COMMAND...: runs a comparison and records its outcome
  local name=$1; shift
  if "$@"; then echo "PASS $name"; else echo "FAIL $name"; failures+=("$name"); fi
}

build_dir=${FAXORDERS_WINDOWS_BUILD_DIR:-$build_dir}
if [ -f "$dist/faxorders/faxorders.exe" ]; then
  core_only=0 cli_dir=$dist/faxorders
elif [ -f "$build_dir/src/app/cli/faxorders-cli.exe" ]; then
  core_only=1 cli_dir=$build_dir/src/app/cli
  echo "core build only ($build_dir): no PDF, window or installer to test"
else
  echo "build first: bash scripts/windows/build.sh" >&2; exit 2
fi

# Wine with a prefix of its own, quiet, and the DLLs of the build's tests.
export WINEPREFIX=$root/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
winpath() { "$wine" winepath -w "$1" 2>/dev/null; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  stage "creating the Wine prefix"
  "$wine" wineboot --init >/dev/null 2>&1
fi
read -r libstdcxx _ <<< "$(mingw_runtime)"
WINEPATH="$(winpath "$qt_prefix/bin");$(winpath "$mariadb_prefix/lib/mariadb");$(winpath "$(dirname "$libstdcxx")");$(winpath /usr/x86_64-w64-mingw32/lib)"
export WINEPATH QT_PLUGIN_PATH="$qt_prefix/plugins"

# The display, when not already there.
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 1 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
fi
export DISPLAY=$display

# 1. The suites, through ctest (each test runs by wine64; the fixture starts
# the private database in the build folder).
stage "core and Windows-only suites under Wine"
(cd "$build_dir" && ctest --timeout 300) | tr -d '\r' | tee "$out/ctest.log" | grep -E "Test +#|tests passed|tests failed" || true
if ! grep -q "100% tests passed" "$out/ctest.log"; then
  failures+=("ctest")
  # Each test's log lies beside it (Wine gives the tests no console).
  find "$build_dir/tests" -name 'tst_*.log' -exec grep -H -E -A3 '^FAIL!' {} + | tr -d '\r' || true
fi

# The Linux build of the same source, for the comparisons.
stage "Linux command line and sample data (build/)"
bash "$root/scripts/setup.sh"
FAXORDERS_CMAKE_OPTIONS="${FAXORDERS_CMAKE_OPTIONS:-} -DBUILD_TESTING=ON -DTEST_DB_PORT=$port" \
  nice -n 19 ionice -c3 bash "$root/scripts/build.sh" faxorders-cli faxorders_pdfwriter faxorders-sample-data cp949_table >/dev/null
linux_cli=$root/build/src/app/cli/faxorders-cli

# 2. The codec: every character and every two-byte sequence alike.
stage "codec table"
"$root/build/tests/core/cp949_table" > "$out/cp949-linux.txt"
"$wine" "$build_dir/tests/core/cp949_table.exe" | tr -d '\r' > "$out/cp949-windows.txt"
check "codec table identical" cmp -s "$out/cp949-linux.txt" "$out/cp949-windows.txt"

# The private database for the rest, with the demo data.
db_dir=${TMPDIR:-/tmp}/faxorders-windows-test-db-$port
FAXORDERS_DB_PASSWORD=velm-test bash "$root/scripts/db.sh" start "$db_dir" "$port"
trap 'bash "$root/scripts/db.sh" stop "$db_dir" || true; kill ${xvfb:-} 2>/dev/null || true' EXIT
sql() { bash "$root/scripts/db.sh" sql "$db_dir" tavdb -N -B "$@"; }
load_demo() { "$root/build/tools/faxorders-sample-data" | bash "$root/scripts/db.sh" sql "$db_dir" tavdb; }
export FAXORDERS_DB_HOST=127.0.0.1 FAXORDERS_DB_PORT=$port FAXORDERS_DB_USER=velm \
       FAXORDERS_DB_PASSWORD=velm-test FAXORDERS_DB_NAME=tavdb FAXORDERS_CONFIG=$out/no-config.ini
# A named configuration file must exist; this one leaves everything to the variables.
printf '; the environment decides\n' > "$out/no-config.ini"
registered="0212345678(1234),0315551234(5678)"
# This machine's registered numbers: the INI file on Linux, the registry on Windows.
export FAXORDERS_MACHINE_SETTINGS=$out/linux-machine.ini
printf '[General]\nfax_client_no="%s"\nfax_client_sort=0\n' "$registered" > "$FAXORDERS_MACHINE_SETTINGS"
chmod 600 "$FAXORDERS_MACHINE_SETTINGS" # it holds passwords
"$wine" reg add 'HKLM\SOFTWARE\KARNOVA' /v fax_client_no /t REG_SZ /d "$registered" /f >/dev/null
"$wine" reg add 'HKLM\SOFTWARE\KARNOVA' /v fax_client_sort /t REG_SZ /d 0 /f >/dev/null

# 3. The command line, Linux and Windows on the same data.
stage "command line: Linux and Windows compared"
win_cli() { "$wine" "$1/faxorders-cli.exe" "${@:2}"; }
today=$(date +%F)
from=$(date -d '-9 day' +%F)
faxprint=$WINEPREFIX/drive_c/faxprint
# One waiting order of the first demo number, for confirm, print and export.
load_demo
read -r order shop <<< "$(sql -e "select jpno, jkcode from jufax where jktel='0212345678' and jend='6' order by jdate desc, jpno limit 1")"
echo "order $order, shop code $shop"
dump_orders() { sql -e "select jpno,jktel,jkcode,jend,jendmsg,jsenddate<>'' ,jsendtime<>'' from jufax order by jpno,jktel,jkcode,jdname,jqnty"; }

run_side() { # run_side linux|windows PROGRAM_DIR: every command on fresh demo data
  local side=$1 dir=${2:-}
  local cli=(); if [ "$side" = linux ]; then cli=("$linux_cli"); else cli=(win_cli "$dir"); fi
  load_demo
  "${cli[@]}" search --from "$from" --to "$today" > "$out/$side-search.txt" 2>&1 || echo "exit $?" >> "$out/$side-search.txt"
  "${cli[@]}" search --from "$from" --to "$today" --fax 0315551234 --shop 서점 > "$out/$side-search-shop.txt" 2>&1 || true
  if [ "$side" = linux ]; then
    HOME=$out/linux-home "${cli[@]}" export --fax 0212345678 --order "$order" > "$out/$side-export.txt" 2>&1 || true
    cp "$out/linux-home/faxprint/0212345678.xls" "$out/$side.xls" 2>/dev/null || true
    [ $core_only = 1 ] || "${cli[@]}" print --fax 0212345678 --order "$order" --pdf "$out/$side.pdf" > "$out/$side-print.txt" 2>&1 || true
  else
    rm -rf "$faxprint"
    "${cli[@]}" export --fax 0212345678 --order "$order" > "$out/$side-export.txt" 2>&1 || true
    cp "$faxprint/0212345678.xls" "$out/$side.xls" 2>/dev/null || true
    [ $core_only = 1 ] || "${cli[@]}" print --fax 0212345678 --order "$order" --pdf "$(winpath "$out/$side.pdf")" > "$out/$side-print.txt" 2>&1 || true
  fi
  "${cli[@]}" confirm --fax 0212345678 --shop-code "$shop" --order "$order" > "$out/$side-confirm.txt" 2>&1 || true
  "${cli[@]}" confirm --fax 0212345678 --shop-code "$shop" --order "$order" > "$out/$side-confirm-again.txt" 2>&1 || true
  dump_orders > "$out/$side-orders.txt"
  # Windows writes its text output with CRLF line ends: compare the text.
  sed -i 's/\r$//' "$out/$side"-*.txt
  # Paths differ by system; the rest of the export's message must not.
  sed -i "s#$out/linux-home/faxprint/#FOLDER/#; s#c:[/\\\\]faxprint[/\\\\]#FOLDER/#I" "$out/$side-export.txt"
}
run_side linux
run_side windows "$cli_dir"
for f in search search-shop export confirm confirm-again orders; do
  check "cli $f" diff -u "$out/linux-$f.txt" "$out/windows-$f.txt"
done
check "search lists orders" test "$(wc -l < "$out/windows-search.txt")" -gt 1
check "confirm moved the order to state 4" grep -a -q -P "^$order\t0212345678\t$shop\t4\t" "$out/windows-orders.txt"
xls_text() { /usr/bin/python3 "$root/tests/core/output/read_xls.py" "$1"; }
# The text line by line; runs of blanks count as one, since the two systems
# measure the same font a hair differently and pdftotext pads to its positions.
pdf_text() { pdftotext -layout "$1" - | tr -s ' '; }
# read_alike READER A B: both files written, and read alike by an outside reader.
read_alike() {
  [ -s "$2" ] || { echo "missing: $2"; return 1; }
  [ -s "$3" ] || { echo "missing: $3"; return 1; }
  diff -u <("$1" "$2") <("$1" "$3")
}
check "export workbook (xlrd)" read_alike xls_text "$out/linux.xls" "$out/windows.xls"
check "export written to c:\\faxprint" test -s "$out/windows.xls"
check "export workbook identical bytes" cmp -s "$out/linux.xls" "$out/windows.xls"
if [ $core_only = 1 ]; then
  echo "SKIPPED print --pdf, the window and the installer: core build only"
  [ ${#failures[@]} -eq 0 ] || { echo "FAILED: ${failures[*]}"; exit 1; }
  echo "all core Windows checks passed"
  exit 0
fi
check "cli print" diff -u "$out/linux-print.txt" "$out/windows-print.txt"
check "print pdf (pdftotext)" read_alike pdf_text "$out/linux.pdf" "$out/windows.pdf"
check "pdf has Hangul" grep -q '주' <(pdftotext "$out/windows.pdf" -)

# 4. The window on the demo data.
stage "the window"
load_demo
exe_info() { x86_64-w64-mingw32-objdump -p "$1" | grep -E '^Subsystem'; }
check "faxorders.exe is a window program" grep -q 'Windows GUI' <(exe_info "$dist/faxorders/faxorders.exe")
check "faxorders-cli.exe is a console program" grep -q 'Windows CUI' <(exe_info "$dist/faxorders/faxorders-cli.exe")
screenshot() { # screenshot NAME PROGRAM: starts the window, photographs the screen, ends it
  "$wine" "$2" > "$out/$1.log" 2>&1 &
  local pid=$!
  sleep "${FAXORDERS_WINDOW_WAIT:-25}"
  import -display "$display" -window root "$out/$1.png"
  kill "$pid" 2>/dev/null || true
  "$wine" wineserver -k 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
screenshot window "$dist/faxorders/faxorders.exe"
echo "screenshot: $out/window.png"

# 5. The installer, silently into Wine's drive, and the installed programs.
stage "installer"
setup=$(ls "$dist"/faxorders-setup-*.exe)
"$wine" "$setup" /S
installed=$WINEPREFIX/drive_c/Program\ Files/faxorders
check "installed programs" test -f "$installed/faxorders.exe" -a -f "$installed/faxorders-cli.exe" -a -f "$installed/faxorders_pdfwriter.dll"
check "installed fonts and licence" test -f "$installed/fonts/NanumGothicCoding.ttf" -a -f "$installed/fonts/LICENSE-Nanum.txt"
check "start-menu entry" test -n "$(find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/faxorders" -name '*.lnk' 2>/dev/null | head -1)"
check "uninstaller" test -f "$installed/uninstall.exe"
win_cli "$installed" search --from "$from" --to "$today" 2>&1 | tr -d '\r' > "$out/installed-search.txt" || true
check "installed cli search" diff -u "$out/linux-search.txt" "$out/installed-search.txt"
rm -rf "$faxprint"
win_cli "$installed" print --fax 0212345678 --order "$order" --pdf "$(winpath "$out/installed.pdf")" >/dev/null 2>&1 || true
check "installed print pdf" read_alike pdf_text "$out/linux.pdf" "$out/installed.pdf"
screenshot installed "$installed/faxorders.exe"
echo "screenshot: $out/installed.png"
"$wine" "$installed/uninstall.exe" /S
sleep 5
check "uninstalled" test ! -f "$installed/faxorders.exe"
check "machine settings kept by the uninstaller" grep -q fax_client_no <("$wine" reg query 'HKLM\SOFTWARE\KARNOVA' 2>/dev/null)

if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}"
  exit 1
fi
echo "all Windows checks passed"
