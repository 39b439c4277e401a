#!/usr/bin/env bash
# Some kernels, among them those of many cloud sandboxes, refuse to run 32-bit programs. For them
# this lays out, in the given folder, a `wine` that runs the same 32-bit Wine under QEMU's user-mode
# emulator. It needs no root and changes nothing outside that folder.
set -euo pipefail

root=$1
if [ ! -x "$root/qemu-i386" ]; then
  # Wine does not start under the QEMU 7.2 of Debian 12, so take the one from Debian's backports,
  # through the mirror and the keys that this machine's apt uses.
  echo "This kernel runs no 32-bit programs: fetching QEMU to run Wine"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work"
  mkdir -p lists/partial
  # shellcheck disable=SC2016 # apt expands this
  mirror=$(apt-get indextargets --no-release-info --format '$(REPO_URI)' 'Release: bookworm' | sed -n 1p)
  keys=/usr/share/keyrings/debian-archive-keyring.gpg
  echo "deb [arch=amd64 signed-by=$keys] $mirror bookworm-backports main" >sources.list
  apt=(apt-get -qq -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=-
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work" -o "APT::Sandbox::User=$(id -un)")
  "${apt[@]}" update
  "${apt[@]}" download qemu-user/bookworm-backports
  dpkg-deb --fsys-tarfile qemu-user_*.deb | tar -x ./usr/bin/qemu-i386
  mkdir -p "$root"
  mv usr/bin/qemu-i386 "$root/"
fi

# Wine starts each process through the `wine-preloader` beside its loader, and finds its other
# files relative to that loader. So a copy of the loader, in a tree shaped like /usr, is all it
# takes to put the emulator in front of every process. The server is 64-bit and runs natively.
mkdir -p "$root/bin" "$root/lib/wine"
cd "$root"
cp --remove-destination /usr/lib/wine/wine lib/wine/
ln -sfn /usr/lib/wine/wineserver64 lib/wine/wineserver
ln -sfn /usr/lib/i386-linux-gnu lib/i386-linux-gnu
ln -sfn /usr/share share
cat >lib/wine/wine-preloader <<'EOF'
#!/bin/sh
exec "${0%/*}/../../qemu-i386" "$@"
EOF
cat >bin/wine <<'EOF'
#!/bin/sh
export WINELOADERNOEXEC=1
exec "${0%/*}/../qemu-i386" "${0%/*}/../lib/wine/wine" "$@"
EOF
chmod +x lib/wine/wine-preloader bin/wine
