#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, as far as they are missing.
set -euo pipefail

packages=(
  # building
  g++-mingw-w64-i686-posix cmake ninja-build llvm libboost-dev python3
  # running
  wine wine32:i386 xvfb xauth fonts-ipafont-gothic fonts-liberation fonts-wine locales
  # testing
  googletest clang lld openssl tinyproxy-bin
  # fuzzing
  libclang-rt-dev
  # linting
  clang-format clang-tidy
)
command -v npm >/dev/null || packages+=(npm) # SQLite's source comes in an npm package

as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)

install_missing() {
  local package status missing=()
  for package in "$@"; do
    status=$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing: ${missing[*]}"
  "${as_root[@]}" dpkg --add-architecture i386
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

# A kernel that runs no 32-bit programs needs Wine's 64-bit server; see emulate_wine.sh.
/usr/lib/wine/wine --version >/dev/null 2>&1 || install_missing wine64

# A Japanese Wine reads file names on disk in the system's encoding of that language: without the
# locale, every non-ASCII name comes out garbled. grep reads the whole list: one that stopped at the
# match could leave `locale` writing into a closed pipe, and pipefail would take that for a miss.
japanese_locale=ja_JP.UTF-8
if ! locale -a 2>/dev/null | grep -ix 'ja_JP\.utf-\?8' >/dev/null; then
  echo "Generating the $japanese_locale locale"
  "${as_root[@]}" sed -i "s/^# *\($japanese_locale UTF-8\)/\1/" /etc/locale.gen
  grep -qx "$japanese_locale UTF-8" /etc/locale.gen ||
    echo "$japanese_locale UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen
fi
