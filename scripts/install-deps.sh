#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Does nothing when they are all present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-translations-l10n
  qt6-webengine-dev
  libqscintilla2-qt6-dev
  libjpeg62-turbo-dev
  libgif-dev
  libboost-dev
  googletest libgtest-dev libgmock-dev
  # test peer of the local server; one font for the windows the tests draw offscreen
  curl fonts-dejavu-core
  # FTP: the password store, and the test peers of the client and of the store
  qtkeychain-qt6-dev
  python3 python3-pyftpdlib gnome-keyring dbus
  # fuzzing (make fuzz, make test): clang with libFuzzer and the sanitizer runtimes, and
  # llvm-symbolizer for readable reports
  clang llvm libclang-rt-14-dev
)
bench_packages=(nginx-light libvips-tools imagemagick libjpeg-turbo-progs time python3 bc)

want=("${packages[@]}")
if [ "${1:-}" = "--bench" ]; then want+=("${bench_packages[@]}"); fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# The test pages' viewer comes from the npm registry: Debian's npm unless one is present
# (a Node.js package of another origin carries its own and conflicts with Debian's).
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The viewer at the version its lock file pins, into scripts/viewer/node_modules (the
# build lays it into bin/kalvennainfo/).
viewer="$(cd "$(dirname "$0")" && pwd)/viewer"
pinned="$(sed -n 's/.*"pannellum": *"\([^"]*\)".*/\1/p' "$viewer/package.json")"
have="$(sed -n 's/.*"version": *"\([^"]*\)".*/\1/p' "$viewer/node_modules/pannellum/package.json" 2>/dev/null | head -1 || true)"
if [ "$have" != "$pinned" ]; then
  npm ci --prefix "$viewer" --no-audit --no-fund
fi
