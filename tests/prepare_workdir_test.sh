#!/usr/bin/env bash
# tools/prepare-workdir on a copy of the source tree with a stand-in for
# nutrava-import: what it delivers, what it replaces when a source changes,
# and what it leaves alone because the user has changed it.
set -euo pipefail
kallkod=${1:?usage: prepare_workdir_test.sh SOURCE_DIR}
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$t/src/tools" "$t/src/data" "$t/bygg/tools" "$t/ref/livsmedelsverket"
cp "$kallkod/tools/prepare-workdir" "$t/src/tools/"
cp "$kallkod"/data/* "$t/src/data/"
# The stand-in writes its inputs into the table it is asked for.
cat >"$t/bygg/tools/nutrava-import" <<'STUB'
#!/usr/bin/env bash
case "$1" in
  normer) cat "$2" >"$3/normer.db" ;;
  livsmedel) cat "$2" "$5/enheter.txt" >"$3/$4.db" ;;
esac
STUB
chmod +x "$t/bygg/tools/nutrava-import"
echo 2025 >"$t/ref/livsmedelsverket/LivsmedelsDB_202511142228.xlsx"
echo 2022 >"$t/ref/livsmedelsverket/LivsmedelsDB_202304122217.xlsx"
k=$t/kat
kor() { NUTRAVA_BUILD=$t/bygg NUTRAVA_REFERENSDATA=$t/ref "$t/src/tools/prepare-workdir" "$k" 2>"$t/fel"; }
fel() { echo "FEL: $*" >&2; exit 1; }

kor
for f in nvnamn.txt nvval.txt aktiv.txt info.txt nutrava.para normer.db fodbas100.db fodbas2005.db; do
  [ -s "$k/$f" ] || fel "$f levererades inte"
done
cmp -s "$k/normer.db" "$t/src/data/normer.csv" || fel "normer.db byggdes inte från normer.csv"

# Nothing changed: nothing is rebuilt.
touch -d '2000-01-01' "$k/normer.db"
kor
[ "$(stat -c %Y "$k/normer.db")" = "$(date -d 2000-01-01 +%s)" ] ||
  fel "normer.db byggdes om fast ingenting ändrats"

# A corrected source reaches an untouched working directory.
echo "rättad" >>"$t/src/data/normer.csv"
echo "# ny regel" >>"$t/src/data/enheter.txt"
echo "ny text" >>"$t/src/data/info.txt"
kor
cmp -s "$k/normer.db" "$t/src/data/normer.csv" || fel "rättad normer.csv nådde inte arbetskatalogen"
grep -q "# ny regel" "$k/fodbas100.db" || fel "nya importregler nådde inte fodbas100"
grep -q "# ny regel" "$k/fodbas2005.db" || fel "nya importregler nådde inte fodbas2005"
cmp -s "$k/info.txt" "$t/src/data/info.txt" || fel "ny info.txt nådde inte arbetskatalogen"
[ ! -s "$t/fel" ] || fel "oväntat meddelande: $(cat "$t/fel")"

# What the user changed is kept, and named.
echo "min egen rad" >>"$k/fodbas100.db"
echo "min egen norm" >>"$k/normer.db"
echo "igen" >>"$t/src/data/normer.csv"
echo "# regel till" >>"$t/src/data/enheter.txt"
kor
grep -q "min egen rad" "$k/fodbas100.db" || fel "användarens fodbas100 skrevs över"
grep -q "min egen norm" "$k/normer.db" || fel "användarens normer.db skrevs över"
grep -q "fodbas100.db är ändrad" "$t/fel" || fel "den behållna fodbas100 nämndes inte"
grep -q "normer.db är ändrad" "$t/fel" || fel "den behållna normer.db nämndes inte"
grep -q "# regel till" "$k/fodbas2005.db" || fel "orörd fodbas2005 byggdes inte om"

# A file from before deliveries were recorded is kept unless it is identical.
rm "$k/levererat.txt"
echo "gammal" >"$k/aktiv.txt"
kor
[ "$(cat "$k/aktiv.txt")" = "gammal" ] || fel "oregistrerad aktiv.txt skrevs över"
grep -q "aktiv.txt kommer från en äldre leverans" "$t/fel" || fel "oregistrerad aktiv.txt nämndes inte"
grep -q "^nvnamn.txt " "$k/levererat.txt" || fel "oförändrad nvnamn.txt registrerades inte"

# The food tables follow initdir.txt's database directory.
k=$t/kat2
mkdir -p "$k"
printf 'x\r\ndb\r\n' >"$k/initdir.txt"
kor
[ -s "$k/db/fodbas100.db" ] || fel "fodbas100 hamnade inte i databaskatalogen"
grep -q "^db/fodbas100.db " "$k/levererat.txt" || fel "databaskatalogens tabell registrerades inte"
echo OK
