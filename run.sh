#!/usr/bin/env bash
# Installs what Nutrava needs, builds it, prepares the working directory
# ($NUTRAVA_KATALOG, default ~/Nutrava) and starts the program in it.
# A second run finds everything in place and reaches the window in seconds.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
# Configured once; after that the build itself notices changed CMake files.
[ -f build/release/build.ninja ] ||
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target nutrava nutrava-import
katalog=${NUTRAVA_KATALOG:-$HOME/Nutrava}
NUTRAVA_BUILD=$PWD/build/release ./tools/prepare-workdir "$katalog"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: ingen grafisk session (DISPLAY är inte satt). Nutrava är ett fönsterprogram;" >&2
  echo "        starta det från skrivbordet, eller titta på det med: xvfb-run -a ./run.sh" >&2
  exit 1
fi
cd "$katalog"
exec "$OLDPWD/build/release/nutrava"
