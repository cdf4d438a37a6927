#!/usr/bin/env bash
# The Debian package as a user gets it: built from this build directory, its
# declared dependencies and files, the program started from an unpacked copy
# (offscreen, an empty home, its data from that copy) creating and keeping
# the working directory, a calculation opened by argument, and the
# validators of the desktop entry, the software-centre data, the file types
# and the package.
#   paket_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
bygg=$(realpath "${1:?usage: paket_test.sh BUILD_DIR SOURCE_DIR}")
kallkod=$(realpath "${2:?usage: paket_test.sh BUILD_DIR SOURCE_DIR}")
t=$(mktemp -d)
trap 'chmod -R u+w "$t" 2>/dev/null; rm -rf "$t"' EXIT
fel() {
  echo "FEL: $*" >&2
  exit 1
}

# The tables are built from the food agency's exports; without them there is
# no package to make.
ref=${NUTRAVA_REFERENSDATA:-$kallkod/../shared/data}
if [ ! -f "$ref/livsmedelsverket/LivsmedelsDB_202511142228.xlsx" ]; then
  echo "referensdata saknas i $ref; paketet provas inte"
  exit 77
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bygg/CMakeCache.txt")
cmake --build "$bygg" --target package >"$t/bygge.log" 2>&1 || {
  tail -40 "$t/bygge.log"
  fel "paketet byggdes inte"
}
deb=$bygg/nutrava_${version}_amd64.deb
[ -f "$deb" ] || fel "$deb byggdes inte"

# What it declares: the libraries dpkg-shlibdeps found, and those the
# program loads itself.
beroenden=$(dpkg-deb -f "$deb" Depends)
for p in libxlsxwriter4 libqt6sql6-sqlite libqt6svg6 libqt6widgets6 libqt6charts6 libquazip1-qt6-1 libc6; do
  grep -qE "(^|, )$p( |,|$)" <<<"$beroenden" || fel "Depends saknar $p: $beroenden"
done
[ "$(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ')" = "Package: nutrava Version: $version Architecture: amd64 " ] ||
  fel "fel namn, version eller arkitektur: $(dpkg-deb -f "$deb" Package Version Architecture)"

rot=$t/rot
dpkg-deb -x "$deb" "$rot"
data=$rot/usr/share/nutrava
for f in usr/bin/nutrava usr/bin/nutrava-import usr/bin/nutrava-sammanstall \
  usr/share/applications/nutrava.desktop \
  usr/share/mime/packages/nutrava.xml usr/share/metainfo/se.nutrava.nutrava.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/nutrava.svg usr/share/doc/nutrava/copyright \
  usr/share/doc/nutrava/changelog.gz usr/share/man/man1/nutrava.1.gz \
  usr/share/man/man1/nutrava-import.1.gz usr/share/man/man1/nutrava-sammanstall.1.gz; do
  [ -s "$rot/$f" ] || fel "paketet saknar /$f"
done
# The workbook reader: a plugin of its own, where the program looks for it,
# exporting its one entry point; QuaZip comes with it and never with the
# program, whose global symbol scope libxlsxwriter's zip calls search first.
lasare=$rot/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/nutrava/xlsxlasare.so
[ -s "$lasare" ] || fel "paketet saknar ${lasare#"$rot"}"
python3 -c "import ctypes, os, sys; ctypes.CDLL(sys.argv[1], os.RTLD_LOCAL | os.RTLD_NOW).NutravaLasXlsx1" \
  "$lasare" 2>"$t/lasare" || fel "läsaren laddas inte: $(cat "$t/lasare")"
readelf -d "$lasare" | grep -q 'NEEDED.*libquazip1-qt6' || fel "läsaren länkar inte QuaZip"
! readelf -d "$rot/usr/bin/nutrava" | grep -q 'NEEDED.*quazip' || fel "/usr/bin/nutrava länkar QuaZip"
! nm -D --defined-only "$rot/usr/bin/nutrava" | grep -qE ' (zip|unz)[A-Z]' ||
  fel "/usr/bin/nutrava exporterar zipfunktioner"
for s in 48 256; do
  file "$rot/usr/share/icons/hicolor/${s}x${s}/apps/nutrava.png" | grep -q "PNG image data, $s x $s" ||
    fel "ikonen ${s}x$s är ingen PNG i den storleken"
done
# Every file prepare-workdir delivers, the copied ones as in data/, and the
# list of them that the program delivers by.
for f in nvnamn.txt nvval.txt aktiv.txt info.txt nutrava.para; do
  cmp -s "$kallkod/data/$f" "$data/$f" || fel "/usr/share/nutrava/$f är inte data/$f"
done
[ "$(cut -d' ' -f1 "$data/levererat.txt" | sort | tr '\n' ' ')" = \
  "aktiv.txt fodbas100.db fodbas2005.db info.txt normer.db nutrava.para nvnamn.txt nvval.txt " ] ||
  fel "levererat.txt listar fel filer: $(cut -d' ' -f1 "$data/levererat.txt" | tr '\n' ' ')"
while read -r f kalla summa; do
  [ "$(sha256sum <"$data/$f" | cut -d' ' -f1)" = "$summa" ] || fel "$f stämmer inte med levererat.txt"
done <"$data/levererat.txt"
grep -q "<release version=\"$version\"" "$rot/usr/share/metainfo/se.nutrava.nutrava.metainfo.xml" ||
  fel "metainfo saknar version $version"
zcat "$rot/usr/share/doc/nutrava/changelog.gz" | head -1 | grep -q "^nutrava ($version) " ||
  fel "changelog börjar inte med version $version"

# The installed program, started as from the menu: an empty home, no screen.
kor() { # program home [arguments]: stdout in $t/ut, stderr in $t/fel, status in $status
  local program=$1 hem=$2
  shift 2
  status=0
  (cd "$t" && env -u NUTRAVA_KATALOG -u DISPLAY -u WAYLAND_DISPLAY HOME="$hem" \
    QT_QPA_PLATFORM=offscreen NUTRAVA_SLUT_VID_FORSTA_MALNING=visa \
    timeout 120 "$program" "$@" >"$t/ut" 2>"$t/fel") || status=$?
}
hem=$t/hem
ak=$hem/Nutrava
mkdir -p "$hem"
kor "$rot/usr/bin/nutrava" "$hem"
[ $status = 0 ] || fel "programmet slutade med $status: $(cat "$t/fel")"
for f in $(cut -d' ' -f1 "$data/levererat.txt"); do
  cmp -s "$data/$f" "$ak/$f" || fel "arbetskatalogen fick inte $f"
done
cmp -s "$data/levererat.txt" "$ak/levererat.txt" || fel "arbetskatalogens levererat.txt är inte paketets"
# Besides the working directory only the saved food index, in the user's cache.
[ "$(ls -A "$hem" | grep -vx .cache)" = Nutrava ] || fel "mer än arbetskatalogen i hemmet: $(ls -A "$hem")"
if [ -e "$hem/.cache" ]; then
  [ "$(cd "$hem/.cache" && find . -type f | sed 's|^\./nutrava/[0-9a-f]*\.livsmedelsindex$|index|' | sort -u)" = index ] ||
    fel "annat än livsmedelsindexet i cachen: $(cd "$hem/.cache" && find . -type f)"
fi
grep -qx "Meddelande: Nutrava har skapat sin arbetskatalog $ak\. .*" "$t/ut" ||
  fel "första starten sa inte var arbetskatalogen är: $(grep Meddelande "$t/ut" || true)"
[ "$(grep -c '^Meddelande:' "$t/ut")" = 1 ] || fel "fler meddelanden än ett: $(grep Meddelande "$t/ut")"
grep -q "^Fönster: Norm: " "$t/ut" || fel "huvudfönstret har ingen norm: $(head -1 "$t/ut")"
# The food list shows the delivered table's vegetables, as the program lists
# them: by picture group, names cut to the 80 characters of a meal row.
python3 - "$ak/fodbas100.db" "$t/ut" <<'PY' || fel "livsmedelslistan är inte de levererade grönsakerna"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
vantat = sorted(n[:80] for n, g in db.execute("SELECT Livsmedel, Grupp2 FROM fodbas100")
                if g and g.upper() in "GRÖNSAKER")
visat = [r[len("Livsmedel: "):] for r in open(sys.argv[2], encoding="utf-8").read().splitlines()
         if r.startswith("Livsmedel: ")]
sys.exit(0 if len(visat) > 100 and sorted(visat) == vantat else 1)
PY

# Started again: nothing to say.
kor "$rot/usr/bin/nutrava" "$hem"
[ $status = 0 ] && ! grep -q '^Meddelande:' "$t/ut" || fel "andra starten: $status $(grep Meddelande "$t/ut")"

# A calculation named on the command line, relative to where it is started.
kod=$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
  'SELECT Kod FROM fodbas100 ORDER BY Kod LIMIT 1').fetchone()[0])" "$ak/fodbas100.db")
mkdir -p "$t/filer"
{
  printf '100\r\n2026-12-13\r\nflera maltider\r\n'
  for i in 1 2 3 4 5 6 7 8 9; do printf 'reserv\r\n'; done
  printf '%s\r\n150/100@g\r\n' "$kod"
  for d in 0 1 2 3 4 5 6; do for m in 0 1 2 3; do printf '*%s/%s\r\n' $d $m; done; done
} >"$t/filer/vecka.vaxo"
kor "$rot/usr/bin/nutrava" "$hem" filer/vecka.vaxo
[ $status = 0 ] || fel "med en fil slutade programmet med $status"
grep -q "^Fönster: $t/filer/vecka.vaxo   " "$t/ut" || fel "beräkningen öppnades inte: $(head -1 "$t/ut")"
! grep -q '^Meddelande:' "$t/ut" || fel "oväntat meddelande: $(grep Meddelande "$t/ut")"

# The summary of many calculations, installed: the week above, as a
# workbook, against the working directory the program made; a file that is
# not a calculation is named and gives status 1.
printf 'inte en beräkning\r\n' >"$t/filer/trasig.vaxo"
kor "$rot/usr/bin/nutrava-sammanstall" "$hem" -o ut.xlsx filer
[ $status = 1 ] || fel "nutrava-sammanstall slutade med $status: $(cat "$t/fel")"
grep -q "trasig.vaxo: " "$t/fel" || fel "nutrava-sammanstall nämnde inte den trasiga filen: $(cat "$t/fel")"
/usr/bin/python3 - "$t/ut.xlsx" <<'PY' || fel "nutrava-sammanstall skrev inte veckan som tal i Excel-filen"
import openpyxl, sys
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rubriker = [c.value for c in ws[1]]
rad = [c.value for c in ws[2]]
sys.exit(0 if rad[0] == "vecka.vaxo" and rad[rubriker.index("Dagar")] == 1
         and isinstance(rad[rubriker.index("Energi kcal")], (int, float)) else 1)
PY
rm "$t/filer/trasig.vaxo"
kor "$rot/usr/bin/nutrava-sammanstall" "$hem" --help
[ $status = 0 ] && grep -q "^Användning: nutrava-sammanstall " "$t/ut" || fel "nutrava-sammanstall --help: $status"

# A later package with new data: an untouched file is replaced, the one the
# user changed is kept and named, once.
ny=$t/ny
cp -a "$rot" "$ny"
echo "Ny rad" >>"$ny/usr/share/nutrava/info.txt"
printf '15\r\n' >"$ny/usr/share/nutrava/nvval.txt"
printf '16\r\n' >"$ak/nvval.txt"
(cd "$ny/usr/share/nutrava" && for f in $(cut -d' ' -f1 levererat.txt); do
  case $f in info.txt | nvval.txt) s=$(sha256sum <"$f" | cut -d' ' -f1) && echo "$f $s $s" ;;
  *) grep "^$f " levererat.txt ;; esac
done >levererat.ny && mv levererat.ny levererat.txt)
kor "$ny/usr/bin/nutrava" "$hem"
[ $status = 0 ] || fel "det nya paketet slutade med $status"
cmp -s "$ny/usr/share/nutrava/info.txt" "$ak/info.txt" || fel "ny info.txt levererades inte"
[ "$(cat "$ak/nvval.txt")" = $'16\r' ] || fel "användarens nvval.txt skrevs över"
grep -q "^Meddelande: Nutrava har fått nya versioner .* nvval.txt " "$t/ut" ||
  fel "den behållna nvval.txt nämndes inte: $(grep Meddelande "$t/ut" || true)"
grep '^Meddelande:' "$t/ut" | grep -q "info.txt" && fel "info.txt nämndes fast den ersattes"
kor "$ny/usr/bin/nutrava" "$hem"
! grep -q '^Meddelande:' "$t/ut" || fel "behållna filer nämndes igen: $(grep Meddelande "$t/ut")"

# A home where nothing may be written: a message and nothing half-made. Root
# passes over permissions, so for root the capability to do so is dropped.
las=$t/lashem
mkdir -p "$las"
chmod 555 "$las"
utan=()
[ "$(id -u)" = 0 ] && utan=(setpriv --bounding-set=-dac_override,-dac_read_search)
status=0
(cd "$t" && env -u NUTRAVA_KATALOG HOME="$las" QT_QPA_PLATFORM=offscreen NUTRAVA_SLUT_VID_FORSTA_MALNING=visa \
  "${utan[@]}" timeout 120 "$rot/usr/bin/nutrava" >"$t/ut" 2>"$t/fel") || status=$?
[ $status = 1 ] || fel "ett skrivskyddat hem gav status $status"
grep -q "Kan ej skapa arbetskatalogen $las/Nutrava: skrivrätt saknas" "$t/fel" ||
  fel "inget begripligt meddelande om skrivskyddet: $(cat "$t/fel")"
[ -z "$(ls -A "$las")" ] || fel "halvgjord katalog kvar: $(ls -A "$las")"

# An installation without its data folder: the message names it.
utan_data=$t/utan_data
cp -a "$rot" "$utan_data"
rm -r "$utan_data/usr/share/nutrava"
mkdir -p "$t/hem2"
kor "$utan_data/usr/bin/nutrava" "$t/hem2"
[ $status = 1 ] || fel "utan data slutade programmet med $status"
grep -q "katalogen $utan_data/usr/share/nutrava finns inte" "$t/fel" ||
  fel "den saknade datakatalogen nämndes inte: $(cat "$t/fel")"

# The validators, on what was built.
# Its one hint is that the entry has two main categories, as it is meant to.
desktop-file-validate "$rot/usr/share/applications/nutrava.desktop" >"$t/df" 2>&1 ||
  fel "desktop-file-validate: $(cat "$t/df")"
grep -v ': hint: ' "$t/df" && fel "desktop-file-validate klagade"
appstreamcli validate --no-net "$rot/usr/share/metainfo/se.nutrava.nutrava.metainfo.xml" >"$t/as" 2>&1 ||
  fel "appstreamcli validate: $(cat "$t/as")"
mkdir -p "$t/mime/packages"
cp "$rot/usr/share/mime/packages/nutrava.xml" "$t/mime/packages/"
XDG_DATA_HOME=$t XDG_DATA_DIRS=$t update-mime-database "$t/mime" 2>"$t/mimefel" || fel "update-mime-database: $(cat "$t/mimefel")"
[ ! -s "$t/mimefel" ] || fel "update-mime-database: $(cat "$t/mimefel")"
grep -qx 'application/x-nutrava-berakning:\*.vaxo' <(cut -d: -f2- "$t/mime/globs2") ||
  fel "*.vaxo fick ingen filtyp"
grep -qx 'application/x-nutrava-recept:\*.recept' <(cut -d: -f2- "$t/mime/globs2") ||
  fel "*.recept fick ingen filtyp"
lintian --fail-on error "$deb" >"$t/lintian" 2>&1 ||
  fel "lintian: $(cat "$t/lintian")"
grep '^E:' "$t/lintian" && fel "lintian hittade fel"
echo OK
