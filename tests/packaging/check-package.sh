#!/usr/bin/env bash
# Builds the Debian package from a build folder and reads it with tools of
# its own kind: lintian (no error, no warning), dpkg-deb (the declared
# maintainer and relations, the files) and man (the manual page renders).
#   check-package.sh BUILD_DIR MAINTAINER
# Exits 77 (skipped) where lintian is absent.
set -euo pipefail
build=$1 maintainer=$2
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (scripts/setup.sh installs it): package not checked"
  exit 77
fi
out=$(mktemp -d); trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
fail() { echo "FAIL: $*"; exit 1; }

# Errors and warnings fail; the tags found are printed either way.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" | tee "$out/lintian.txt" || fail "lintian: see above"

control=$(dpkg-deb -f "$deb" Maintainer Depends Recommends Description)
echo "$control"
grep -qF "Maintainer: $maintainer" <<<"$control" || fail "maintainer is not $maintainer"
grep -q '^Depends:.*ca-certificates' <<<"$control" || fail "no dependency on ca-certificates"
grep -q '^Recommends:.*xdg-utils' <<<"$control" || fail "xdg-utils not recommended"
[ "$(grep -c '^ ' <<<"$control")" -ge 2 ] || fail "no extended description"

files=$(dpkg-deb -c "$deb")
for f in ./usr/share/man/man1/faxorders-cli.1.gz ./usr/share/man/man1/faxorders.1.gz \
         ./usr/share/doc/faxorders/copyright ./usr/share/doc/faxorders/changelog.gz; do
  grep -q " $f\$" <<<"$files" || fail "$f is not in the package"
done
! dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q -e postinst -e postrm -e triggers \
  || fail "maintainer scripts or triggers in the package (no public library needs ldconfig)"

dpkg-deb -x "$deb" "$out/root"
page=$(MANWIDTH=80 man -l "$out/root/usr/share/man/man1/faxorders-cli.1.gz" 2>&1)
grep -q 'faxorders-cli - list, confirm, print and export orders' <<<"$page" || fail "manual page: $page"
echo "package checked: $(basename "$deb")"
