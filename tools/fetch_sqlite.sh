#!/usr/bin/env bash
# Puts SQLite's source into build/deps/sqlite. Debian has no MinGW build of it, and its version
# predates a fix for a WAL corruption; the npm package below carries the unchanged release archive.
set -euo pipefail

package=sqlite3@6.0.1
release=sqlite-autoconf-3520000
sha256=f6b50b0c103392af32a8be15b2b9d25959de9a00a70c3979128aafeaa5338b3f

target="$(cd "$(dirname "$0")/.." && pwd)/build/deps/sqlite"
[ ! -f "$target/$release.verified" ] || exit 0

echo "Fetching $release"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
tar -xzf "$(npm pack --silent "$package")" --strip-components=2 "package/deps/$release.tar.gz"
echo "$sha256  $release.tar.gz" | sha256sum --check --quiet
mkdir -p "$target"
tar -xzmf "$release.tar.gz" -C "$target" --strip-components=1 --no-same-owner \
  "$release/sqlite3.c" "$release/sqlite3.h"
touch "$target/$release.verified"
