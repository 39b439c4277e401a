#!/usr/bin/env bash
# Runs a command with the project's own Wine prefix, display and stand-in for the online service
# (tests/service), and stops them all afterwards.
# VTDB_LOCALE=ja_JP.UTF-8 makes that Windows a Japanese one.
set -euo pipefail

tools="$(cd "$(dirname "$0")" && pwd)"
state="$(dirname "$tools")/build/wine"
mkdir -p "$state/home"

# Two runs would stop each other's Wine server, so the second waits.
exec 9>"$state/lock"
flock 9

if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  "$tools/emulate_wine.sh" "$state/emulated"
  PATH="$state/emulated/bin:$PATH"
fi

export WINEPREFIX="$state/prefix" WINEARCH=win32 WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
# Wine would send loopback requests to a proxy named in the environment.
unset http_proxy https_proxy all_proxy no_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY NO_PROXY

stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w || true
  [ -z "${display_pid:-}" ] || { kill "$display_pid" && wait "$display_pid"; } 2>/dev/null || true
}
trap stop EXIT

rm -f "$state/display"
mkfifo "$state/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$state/display" 9>&- >"$state/display.log" 2>&1 &
display_pid=$!
read -r display_number <"$state/display" || { cat "$state/display.log" >&2; exit 1; }
export DISPLAY=":$display_number"

if ! cmp -s "$tools/wine_prefix.reg" "$WINEPREFIX/applied.reg"; then
  echo "Preparing the Wine prefix"
  # With a home of its own, the prefix's Documents folder is no link to the user's.
  HOME="$state/home" wine wineboot --init >"$state/boot.log" 2>&1 9>&-
  # Wine does not always find its own fonts: the system's dialogs and the caption buttons need these.
  # Its bold Tahoma stays out, as that would show no Japanese in captions.
  cp /usr/share/wine/fonts/{marlett,tahoma}.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # regedit takes Japanese names only from a UTF-16 file.
  iconv -f UTF-8 -t UTF-16 "$tools/wine_prefix.reg" >"$state/prefix.reg"
  wine regedit /S "$state/prefix.reg" >>"$state/boot.log" 2>&1 9>&-
  wineserver -w
  cp "$tools/wine_prefix.reg" "$WINEPREFIX/applied.reg"
fi

# Start Wine's background processes now: started by a test, they would keep its output pipe open.
locale=${VTDB_LOCALE:-C.UTF-8}
wineserver -p 9>&- >"$state/server.log" 2>&1
env LC_ALL="$locale" wine wineboot 9>&- >>"$state/server.log" 2>&1

python3 -B "$tools/../tests/service/run.py" "$state/service" env LC_ALL="$locale" "$@" 9>&-
