#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# Installs the Windows installer silently into a fresh wine prefix, checks
# that the program, its notices, the Start menu entry and the uninstall entry
# are there and that the installed program starts and shows its window; then
# uninstalls silently and checks that nothing of it is left.
#
#   check_installer.sh INSTALLER.exe [PACKAGE.zip [BUILD_DIR]]
#
# With the zip, the installed program must be the same bytes as the zip's.
# With the build folder the installer was made in, an installer of an older
# version (0.9.0, with a file of its own) is made there too, and the
# installer must: replace it without leaving its files (but, silent, refuse
# with status 2 and change nothing while it runs), and be refused by it, with
# status 3, as a downgrade. A session of the installed program that opens a
# picture and prints must leave the registry as it was.
# Needs an X display (Xvfb is started when DISPLAY is unset) for the window.
set -euo pipefail
installer=$(realpath "$1")
zip=${2:+$(realpath "$2")}
build_dir=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../scripts/wine-run
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
xvfb_pid=""
cleanup() {
  "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check_installer: $*" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
  # -noreset: the server would reset when the last of the xdotool looks
  # ends, and drop the program that is still connecting then.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(cat "$work/display")
fi
wineserver=$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver

# The prefix's folders as the host sees them.
"$wine_run" cmd /c exit
drive_c=$WINEPREFIX/drive_c
program_dir="$drive_c/Program Files/netcost"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/netcost.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\netcost'
uninstall_entry() { "$wine_run" reg query "$uninstall_key" 2>/dev/null | tr -d '\r' || true; }
has_uninstall_entry() { "$wine_run" reg query "$uninstall_key" >/dev/null 2>&1; }

version_of() { uninstall_entry | awk '$1 == "DisplayVersion" { print $3 }'; }
program=""
install_silently() {  # installer expected-status
  local status=0
  "$wine_run" "$1" /S || status=$?
  # What the installer started (an uninstaller) ends too, unless the
  # installed program is running: the wine server waits for that as well.
  [ -n "$program" ] || "$wineserver" -w
  [ "$status" = "$2" ] || fail "$(basename "$1") /S ended with status $status, expected $2"
}

program_window() {  # waits for the installed program's window; prints it
  local window=""
  for _ in $(seq 1200); do
    window=$(xdotool search --onlyvisible --class netcost.exe 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || fail "the installed program ended without a window: $(cat "$work/netcost.log")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "the installed program showed no window within 120 s"
  echo "$window"
}
start_program() {
  "$wine_run" "C:\\Program Files\\netcost\\bin\\netcost.exe" >"$work/netcost.log" 2>&1 &
  program=$!
}
stop_program() {
  "$wineserver" -k 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
}

cp "$installer" "$work/setup.exe"
old_only="$program_dir/bin/only-in-0.9.0.txt"
if [ -n "$build_dir" ]; then
  mkdir -p "$work/old-files/bin" "$work/old"
  echo "a file of netcost 0.9.0 alone" >"$work/old-files/bin/only-in-0.9.0.txt"
  (cd "$build_dir" && cpack -G NSIS -R 0.9.0 -D "CPACK_INSTALLED_DIRECTORIES=$work/old-files;." -B "$work/old") \
    >"$work/cpack-old.log" 2>&1 || { cat "$work/cpack-old.log" >&2; fail "cpack made no 0.9.0 installer"; }
  cp "$work"/old/netcost-*.exe "$work/setup-0.9.0.exe"
  install_silently "$work/setup-0.9.0.exe" 0
  [ -f "$old_only" ] && [ "$(version_of)" = 0.9.0 ] || fail "0.9.0 is not installed: $(uninstall_entry)"

  # Over a running 0.9.0, a silent upgrade fails and leaves 0.9.0 whole.
  start_program
  program_window >/dev/null
  install_silently "$work/setup.exe" 2
  [ -f "$old_only" ] && [ -f "$program_dir/bin/netcost.exe" ] && [ "$(version_of)" = 0.9.0 ] ||
    fail "a refused upgrade changed the installed 0.9.0: $(uninstall_entry)"
  stop_program
  echo "upgrade over a running program: refused with status 2, 0.9.0 left whole"

  install_silently "$work/setup.exe" 0
  [ ! -e "$old_only" ] || fail "the upgrade left a file of 0.9.0"
  [ "$(version_of)" != 0.9.0 ] || fail "the upgrade left the uninstall entry of 0.9.0"
  echo "upgrade from 0.9.0 to $(version_of): 0.9.0 removed by its own uninstaller"
else
  install_silently "$work/setup.exe" 0
fi

[ -f "$program_dir/bin/netcost.exe" ] || fail "no bin/netcost.exe in $program_dir after installing"
[ -f "$program_dir/THIRD-PARTY-NOTICES.txt" ] || fail "no THIRD-PARTY-NOTICES.txt installed"
[ -f "$program_dir/LICENSE.txt" ] || fail "no LICENSE.txt installed"
[ -f "$program_dir/Uninstall.exe" ] || fail "no Uninstall.exe installed"
[ -f "$shortcut" ] || fail "no Start menu entry: $shortcut"
grep -qa 'n.e.t.c.o.s.t...e.x.e\|netcost\.exe' "$shortcut" || fail "the Start menu entry does not start netcost.exe"
if [ -n "$zip" ]; then
  unzip -p "$zip" '*/bin/netcost.exe' | cmp - "$program_dir/bin/netcost.exe" ||
    fail "the installed netcost.exe is not the one in $(basename "$zip")"
fi
entry=$(uninstall_entry)
echo "$entry" | grep -q 'DisplayName.*netcost' || fail "no uninstall entry: $entry"
echo "$entry" | grep -q 'QuietUninstallString' || fail "the uninstall entry has no quiet uninstall"

echo "$entry" | grep -q 'EstimatedSize.*0x[1-9a-f]' || fail "the uninstall entry has no estimated size: $entry"
# The Start menu starts netcost in the user's Documents.
grep -qa 'U.S.E.R.P.R.O.F.I.L.E.%.\\.D.o.c.u.m.e.n.t.s\|USERPROFILE%\\Documents' "$shortcut" ||
  fail "the Start menu entry does not start netcost in the user's Documents"
python3 - "$installer" <<'PY' || fail "the installer has no version resource"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if "ProductVersion".encode("utf-16-le") in data and "netcost".encode("utf-16-le") in data else 1)
PY

# The installed program starts and shows its window.
start_program
window=$(program_window)
echo "installed program shows its window: $(xdotool getwindowname "$window")"
stop_program

if [ -n "$build_dir" ]; then
  # A session that opens a picture and prints, started in a folder of drive
  # C:, with a logging file planted where a Qt that kept its build prefix
  # would read it (the prefix's path on the current drive, a folder any
  # user may make): it is not read, and the registry is the same after it
  # (but for the times wine keeps: those of its keys, and the date its
  # display driver is registered with at each start). (Where Qt looks for
  # its catalogues, ui.windows.qt_files_test checks.)
  prefix=$(sed -n 's/^NETCOST_WINDOWS_PREFIX:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
  [ -n "$prefix" ] || fail "no NETCOST_WINDOWS_PREFIX in $build_dir/CMakeCache.txt"
  planted=$drive_c$prefix
  mkdir -p "$planted"
  printf '[Rules]\n*.debug=true\n' >"$planted/qtlogging.ini"
  cp "$here/../../docs/example-plan.png" "$drive_c/plan.png"
  registry() {
    sed -E 's/^(\[.*\]) [0-9]+$/\1/; /^#time=/d; /^"DriverDateData"=/d' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg"
  }
  registry >"$work/registry-before"
  (cd "$drive_c" && QT_MESSAGE_PATTERN='%{type}: %{message}' \
     "$wine_run" "C:\\Program Files\\netcost\\bin\\netcost.exe" >"$work/session.log" 2>&1) &
  program=$!
  window=$(program_window)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key ctrl+o
  xdotool search --sync --onlyvisible --name 'Open existing file' >/dev/null
  xdotool type --delay 30 'C:\plan.png'
  xdotool key Return
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name 'Open existing file' >/dev/null 2>&1 || break
    sleep 0.1
  done
  ! xdotool search --onlyvisible --name 'Open existing file' >/dev/null 2>&1 ||
    fail "the open dialog did not take C:\plan.png"
  # With no printer installed (as here), Print does nothing.
  xdotool key ctrl+p
  xdotool key ctrl+q
  for _ in $(seq 600); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  ! kill -0 "$program" 2>/dev/null || fail "the program did not end on Ctrl+Q"
  program=""
  "$wineserver" -w
  registry >"$work/registry-after"
  diff "$work/registry-before" "$work/registry-after" >"$work/registry.diff" ||
    fail "the session changed the registry: $(cat "$work/registry.diff")"
  ! grep -q '^debug: ' "$work/session.log" ||
    fail "the program read the planted $planted/qtlogging.ini: $(grep -c '^debug: ' "$work/session.log") debug messages"
  echo "a session (open a picture, print) reads no planted Qt file and leaves the registry as it was"

  version=$(version_of)
  install_silently "$work/setup-0.9.0.exe" 3
  [ "$(version_of)" = "$version" ] && [ ! -e "$old_only" ] || fail "a refused downgrade changed $version"
  echo "downgrade to 0.9.0: refused with status 3"
fi

# The uninstaller copies itself to a temporary folder and runs from there;
# the wine server outlives it until every program of the prefix has ended.
"$wine_run" "C:\\Program Files\\netcost\\Uninstall.exe" /S || fail "the uninstaller failed (status $?)"
"$wineserver" -w
[ ! -e "$program_dir" ] || fail "left after uninstalling: $(cd "$program_dir" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start menu entry is left after uninstalling"
! has_uninstall_entry || fail "the uninstall entry is left after uninstalling: $(uninstall_entry)"
echo "installer ok: installs, starts, uninstalls without a trace ($(basename "$installer"))"
