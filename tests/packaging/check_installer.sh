#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# Installs the Windows installer silently into a fresh wine prefix, checks
# that the program, its notices, the Start menu entry and the uninstall entry
# are there and that the installed program starts and shows its window; then
# uninstalls silently and checks that nothing of it is left.
#
#   check_installer.sh INSTALLER.exe [PACKAGE.zip]
#
# With the zip, the installed program must be the same bytes as the zip's.
# Needs an X display (Xvfb is started when DISPLAY is unset) for the window.
set -euo pipefail
installer=$(realpath "$1")
zip=${2:+$(realpath "$2")}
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
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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

cp "$installer" "$work/setup.exe"
"$wine_run" "$work/setup.exe" /S || fail "the installer failed (status $?)"
"$wineserver" -w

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

# The installed program starts and shows its window.
"$wine_run" "C:\\Program Files\\netcost\\bin\\netcost.exe" >"$work/netcost.log" 2>&1 &
program=$!
window=""
for _ in $(seq 1200); do
  window=$(xdotool search --onlyvisible --class netcost.exe 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || fail "the installed program ended without a window: $(cat "$work/netcost.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "the installed program showed no window within 120 s"
echo "installed program shows its window: $(xdotool getwindowname "$window")"
"$wineserver" -k 2>/dev/null || true
wait "$program" 2>/dev/null || true

# The uninstaller copies itself to a temporary folder and runs from there;
# the wine server outlives it until every program of the prefix has ended.
"$wine_run" "C:\\Program Files\\netcost\\Uninstall.exe" /S || fail "the uninstaller failed (status $?)"
"$wineserver" -w
[ ! -e "$program_dir" ] || fail "left after uninstalling: $(cd "$program_dir" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start menu entry is left after uninstalling"
! has_uninstall_entry || fail "the uninstall entry is left after uninstalling: $(uninstall_entry)"
echo "installer ok: installs, starts, uninstalls without a trace ($(basename "$installer"))"
