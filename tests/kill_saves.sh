#!/usr/bin/env bash
# Kills saves of a large project at random moments and checks that the saved
# file is always whole: the old content or the new one, never a mix, and that
# no temporary file of it remains after the next good save.
#
# Run by hand (not in CI), from the repository's folder, after a build:
#   bash tests/kill_saves.sh [DRIVER] [KILLS]
# DRIVER defaults to build/zen-driver, KILLS to 40. Everything happens in a
# temporary folder, removed at the end.
set -euo pipefail

driver=$(realpath "${1:-build/zen-driver}")
kills=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DOCUMENTS_DIR=$work/home/Documents
mkdir -p "$HOME"

# Two large projects that differ in one value: each save writes one or the other.
python3 - "$(dirname "$0")/../examples/wodociag-dwa-profile.zen" "$work" <<'EOF'
import sys
source, work = sys.argv[1], sys.argv[2]
text = open(source, encoding="utf-8-sig").read().replace("\r\n", "\n")
head, rest = text.split("[sumps]", 1)
n = 60000
def profile(number, terrain):
    values = {
        "ter": "%s/%s", "dno": "%s/%s", "terp": "%s/%s",
    }
    rows = ["[p%d]" % number, "idp=%d" % (number + 1), "nazwa=Profil %d" % (number + 1), "rysuj=1",
            "networktype=w", "main_typosz_id=1", "wiersze=%d" % n]
    def row(key, make):
        rows.append(key + "=" + "".join(make(i) + "\u00a4" for i in range(n)))
    row("ter", lambda i: "%d,5/%d,5" % (terrain + i % 7, terrain + i % 7))
    row("dno", lambda i: "%d,1/%d,1" % (terrain - 2 + i % 7, terrain - 2 + i % 7))
    row("zag", lambda i: "1,5/1,5")
    row("dlug", lambda i: "1")
    row("odl", lambda i: str(i))
    row("mat", lambda i: "PE100")
    row("fi", lambda i: "110/110")
    row("wez", lambda i: "W%d" % i)
    row("id", lambda i: str(i + 1))
    row("obiekt", lambda i: "")
    return "\n".join(rows) + "\n"
start = head[:head.index("[p")]
for name, terrain in (("a", 120), ("b", 121)):
    body = start + profile(0, terrain) + profile(1, terrain + 10) + "[sumps]" + rest
    open("%s/%s.zen" % (work, name), "w", encoding="utf-8").write(body.replace("\n", "\r\n"))
EOF

target=$work/out/project.zen
mkdir -p "$work/out"
"$driver" resave "$work/a.zen" "$work/ref-a.zen" 2>/dev/null
"$driver" resave "$work/b.zen" "$work/ref-b.zen" 2>/dev/null
cp "$work/ref-a.zen" "$target"
size=$(stat -c %s "$target")
start=$(date +%s%N)
"$driver" resave "$work/b.zen" "$target" 2>/dev/null
took_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "project: $size bytes, one save takes $took_ms ms"

old=0 new=0 broken=0 left=0
for ((i = 1; i <= kills; i++)); do
  input=$work/a.zen
  ((i % 2)) && input=$work/b.zen
  "$driver" resave "$input" "$target" 2>/dev/null &
  pid=$!
  sleep "$(python3 -c "import random; print(random.uniform(0, $took_ms / 1000))")"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if cmp -s "$target" "$work/ref-a.zen"; then
    [[ $input == "$work/a.zen" ]] && new=$((new + 1)) || old=$((old + 1))
  elif cmp -s "$target" "$work/ref-b.zen"; then
    [[ $input == "$work/b.zen" ]] && new=$((new + 1)) || old=$((old + 1))
  else
    broken=$((broken + 1))
    echo "kill $i: the target is neither the old nor the new file" >&2
  fi
  tmp=$(find "$work/out" -name '*.tmp*' | wc -l)
  left=$((left + tmp))
done
"$driver" resave "$work/a.zen" "$target" 2>/dev/null
remaining=$(find "$work/out" -name '*.tmp*' | wc -l)
echo "kills: $kills; target old: $old, new: $new, neither: $broken"
echo "temporaries seen right after the kills: $left; after the next good save: $remaining"
[[ $broken -eq 0 && $remaining -eq 0 ]]
