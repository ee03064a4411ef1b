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
  qtkeychain-qt6-dev
  googletest libgtest-dev libgmock-dev
  # fuzzing (make fuzz, make test): clang with libFuzzer and the sanitizer runtimes, and
  # llvm-symbolizer for readable reports
  clang llvm libclang-rt-14-dev
  # test peers
  curl python3 python3-pyftpdlib gnome-keyring dbus libsecret-tools
  xvfb xauth fonts-dejavu-core
)
bench_packages=(nginx-light libvips-tools imagemagick libjpeg-turbo-progs time)

want=("${packages[@]}")
if [ "${1:-}" = "--bench" ]; then want+=("${bench_packages[@]}"); fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
