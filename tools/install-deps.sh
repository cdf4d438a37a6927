#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Nutrava needs.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-svg-dev
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev qt6-qpa-plugins libgl-dev
  libxkbcommon-dev
  libquazip1-qt6-dev libxlsxwriter-dev zlib1g-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-apps imagemagick
  poppler-utils unrtf python3-openpyxl strace
  dpkg-dev file lintian desktop-file-utils appstream shared-mime-info util-linux
  fonts-liberation fonts-dejavu-core
)
# One question to the package database for all of them; when everything is
# there, nothing else is asked and the script ends at once.
mapfile -t installed < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${pkgs[@]}" 2>/dev/null |
  awk '$1 == "installed" { sub(/:.*/, "", $2); print $2 }')
missing=()
for p in "${pkgs[@]}"; do
  [[ " ${installed[*]} " == *" $p "* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installerar ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
