#!/usr/bin/env bash
# Prepares a Debian 12 machine for Zentaril, builds it, then starts the program
# ("run") or runs every test ("test"). Run as root on a fresh machine; packages
# already installed are not installed again.
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build qt6-base-dev qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev unrtf python3-ezdxf python3-html5lib fonts-liberation2 poppler-utils nodejs)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# Debian packs npm apart from nodejs; other builds of nodejs carry it inside.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The EPANET engine the export tests solve exported files with: a pinned
# epanet-js in a folder of the build, never installed globally.
epanet_js=epanet-js@0.9.0
if [[ ! -f build/npm/node_modules/epanet-js/package.json ]] ||
   ! grep -q '"version": "0.9.0"' build/npm/node_modules/epanet-js/package.json; then
  mkdir -p build/npm
  npm install --prefix build/npm --no-audit --no-fund --no-save "$epanet_js"
fi

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEN_WERROR=ON
cmake --build build -j"$jobs"

case "$mode" in
  run)
    example=$(ls examples/*.zen 2>/dev/null | head -n 1 || true)
    exec ./build/zentaril ${example:+"$example"}
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
