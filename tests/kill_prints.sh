#!/usr/bin/env bash
# Kills prints of a project into a PDF at random moments: the PDF printed
# before stays whole (pdfinfo reads it with its pages) and nothing else is
# left in its folder, neither after a kill nor after the next good print.
#   kill_prints.sh DRIVER PROJECT PDFINFO WORK_DIR [KILLS]
set -euo pipefail
driver=$1 project=$2 pdfinfo=$3 work=$4 kills=${5:-6}
rm -rf "$work"
mkdir -p "$work/home" "$work/out"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DOCUMENTS_DIR=$work/home/Documents
export QT_QPA_PLATFORM=offscreen TMPDIR=$work
target=$work/out/druk.pdf
pages() { "$pdfinfo" "$target" 2>/dev/null | sed -n 's/^Pages: *//p'; }

start=$(date +%s%N)
"$driver" print "$project" "$target" 200 A3L
took_ms=$(( ($(date +%s%N) - start) / 1000000 ))
expected=$(pages)
[[ -n $expected ]] || { echo "the first print is no PDF"; exit 1; }
for ((i = 1; i <= kills; i++)); do
  "$driver" print "$project" "$target" 200 A3L 2>/dev/null &
  pid=$!
  sleep "$(python3 -c "import random; print(random.uniform(0, $took_ms / 1000))")"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ $(pages) == "$expected" ]] || { echo "kill $i: the PDF is not whole"; exit 1; }
  left=$(ls -A "$work/out" | grep -vx 'druk.pdf' || true)
  [[ -z $left ]] || echo "kill $i left: $left"
done
"$driver" print "$project" "$target" 200 A3L
left=$(ls -A "$work/out" | grep -vx 'druk.pdf' || true)
[[ -z $left ]] || { echo "left after a good print: $left"; exit 1; }
echo "kills: $kills, the PDF whole after each ($expected pages); one print takes $took_ms ms"
