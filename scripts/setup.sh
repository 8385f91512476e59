#!/usr/bin/env bash
# Prepares a Debian 12 machine for Zentaril, builds it, then starts the program
# ("run") or runs every test ("test"). Run as root on a fresh machine; packages
# already installed are not installed again.
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

case "$mode" in
  run | test) ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

# What the program needs to be built and run; the tests need more: clang, which
# checks the whole tree beside gcc and builds the fuzz targets with its
# sanitizer and fuzzer runtimes, their frameworks, the benchmarks' library, the
# programs that check the files written (DXF, HTML, RTF, PDF), the EPANET
# engine's runtime, the locales the view tests also run under (Polish), the
# desktop's tools that check the installed desktop entry and file types, and the
# dime library the DXF reader's benchmark compares with.
packages=(build-essential cmake ninja-build qt6-base-dev qt6-translations-l10n fonts-liberation2)
if [[ $mode == test ]]; then
  packages+=(locales clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev unrtf python3-ezdxf python3-html5lib poppler-utils nodejs
             desktop-file-utils libxml2-utils xdg-utils shared-mime-info libglib2.0-bin libdime-dev)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# Debian packs npm apart from nodejs; other builds of nodejs carry it inside.
if [[ $mode == test ]]; then
  command -v npm >/dev/null 2>&1 || missing+=(npm)
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The view tests run under the Polish locale as under C: generate it when the
# machine lacks it.
if [[ $mode == test ]] && ! locale -a 2>/dev/null | grep -ix 'pl_PL\.utf-\?8' >/dev/null; then
  sed -i 's/^# *\(pl_PL\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^pl_PL\.UTF-8 UTF-8' /etc/locale.gen || echo 'pl_PL.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen
fi

# The EPANET engine the export tests solve exported files with: a pinned
# epanet-js in a folder of the build, never installed globally.
# Only the tests use it.
epanet_js=epanet-js@0.9.0
if [[ $mode == test ]] && { [[ ! -f build/npm/node_modules/epanet-js/package.json ]] ||
   ! grep -q '"version": "0.9.0"' build/npm/node_modules/epanet-js/package.json; }; then
  mkdir -p build/npm
  npm install --prefix build/npm --no-audit --no-fund --no-save "$epanet_js"
fi

jobs=${JOBS:-$(nproc)}
if [[ $mode == run ]]; then
  # The program and the driver only: no tests, benchmarks or fuzz targets.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEN_WERROR=ON \
        -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_BENCH=OFF -DZEN_FUZZ=OFF
  cmake --build build -j"$jobs" --target zentaril zen-driver
  example=$(ls examples/kanalizacja-ul-lesna.zen examples/*.zen 2>/dev/null | head -n 1 || true)
  exec ./build/zentaril ${example:+"$example"}
fi
# The test build is mostly compiling: it is optimised lightly (-O1) and has no
# debug information, which halves the compile; a user's or packager's build
# keeps its RelWithDebInfo or Release flags.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DZEN_WERROR=ON \
      -DZEN_BUILD_TESTS=ON -DZEN_BUILD_BENCH=ON
cmake --build build -j"$jobs"
# The tree builds with clang too: clang's front end reads every source the
# build above compiled, and the fuzz targets, with its own warnings as errors,
# and makes no object (a fraction of a build's time).
cmake -S . -B build-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DZEN_WERROR=ON \
      -DZEN_BUILD_TESTS=ON -DZEN_BUILD_BENCH=ON -DZEN_FUZZ=ON -DZEN_SYNTAX_ONLY=ON
cmake --build build-clang -j"$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs"
