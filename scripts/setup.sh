#!/usr/bin/env bash
# Installs the Debian packages that building, the demo and the tests need.
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev libmariadb-dev mariadb-server mariadb-client
          libicu-dev fonts-nanum python3-xlrd poppler-utils xvfb xauth
          libreoffice-calc-nogui gnumeric openssl dpkg-dev file qt6-translations-l10n
          alsa-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""; [ "$(id -u)" = 0 ] || sudo="sudo"
# Debian's package scripts would start the system's server; ours runs privately.
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
