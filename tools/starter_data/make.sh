#!/usr/bin/env bash
# Makes the starter data the program ships in data/config/ from the readable
# sources beside this script, each file through the program's own writer (the
# driver's object, title-block, scheme-copy, library-copy, catalog-copy and
# settings-cost-copy commands), so that every shipped file reads back and writes byte-identical.
#   tools/starter_data/make.sh build/zen-driver
set -euo pipefail
driver=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
config=$here/../../data/config
export LC_ALL=C
cd "$here"
rm -rf "$config/objects" && mkdir -p "$config/objects"
for source in $(find objects -name '*.zeo' | sort); do
  mkdir -p "$config/$(dirname "$source")"
  "$driver" object "$source" "$config/$source"
done
"$driver" title-block metryka.zem "$config/templates/metryka.zem"
"$driver" scheme-copy cost/calculation_scheme.ini "$config/calculation_scheme.ini"
rm -f "$config/knrw.ini"
"$driver" library-copy cost/knrw.ini "$config/knrw.ini"
"$driver" catalog-copy cost/catalog.rms "$config/catalog.rms"
"$driver" settings-cost-copy zentaril.ini "$config/zentaril.ini"
