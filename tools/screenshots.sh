#!/usr/bin/env bash
# Pictures of the running program under a virtual X display: the main window
# with a filled day in each scope and mode, every secondary window (scrolled to
# its far corner as well where its content scrolls) and the main window's
# accessibility tree.
#   tools/screenshots.sh UTKATALOG [BUILD_DIR]
# Runs in $NUTRAVA_KATALOG (default ~/Nutrava), a prepared working directory,
# without a window manager. By default once for each screen a window must fit,
# each in a folder of its own in UTKATALOG: a 1366 x 768 laptop at 100, 125,
# 150 and 200 % (1366x768, 1366x768-125, -150, -200), 1280x720 and 1024x600.
# NUTRAVA_SKARM=1920x1080 (and QT_SCALE_FACTOR=1.5 for a scaled desktop) takes
# one set, for that screen only, in UTKATALOG itself.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
ut=$(realpath -m "${1:?usage: screenshots.sh UTKATALOG [BUILD_DIR]}")
build=$(realpath "${2:-$src/build/release}")
cd "${NUTRAVA_KATALOG:-$HOME/Nutrava}"

# One set of pictures: screen size, scale and folder.
bilder() {
    mkdir -p "$3"
    QT_SCALE_FACTOR=$2 xvfb-run -a -s "-screen 0 $1x24" "$build/tools/nutrava-skarmbilder" "$3"
    # The report's pages as pictures, to look at.
    if [ -f "$3/rapport.pdf" ]; then pdftoppm -r 60 -png "$3/rapport.pdf" "$3/rapport"; fi
    if [ -f "$3/prislista.pdf" ]; then pdftoppm -r 60 -png "$3/prislista.pdf" "$3/prislista"; fi
    echo "$3:"
    ls "$3"
}

if [ -n "${NUTRAVA_SKARM:-}" ] || [ -n "${QT_SCALE_FACTOR:-}" ]; then
    bilder "${NUTRAVA_SKARM:-1366x768}" "${QT_SCALE_FACTOR:-1}" "$ut"
else
    for s in 1366x768:1 1366x768:1.25 1366x768:1.5 1366x768:2 1280x720:1 1024x600:1; do
        skarm=${s%%:*} skala=${s##*:}
        namn=$skarm
        [ "$skala" = 1 ] || namn=$skarm-$(awk "BEGIN { print $skala * 100 }")
        bilder "$skarm" "$skala" "$ut/$namn"
    done
fi
