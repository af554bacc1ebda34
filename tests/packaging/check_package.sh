#!/usr/bin/env bash
# Installs the build into a fresh root and builds the Debian package; checks
# that the program, its desktop entry and its icon land where a freedesktop
# desktop looks for them.
set -euo pipefail
build_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

expected=(
  usr/bin/netcost
  usr/share/applications/netcost.desktop
  usr/share/icons/hicolor/scalable/apps/netcost.svg
)

cmake --install "$build_dir" --prefix "$root/usr" >/dev/null
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -x "$root/usr/bin/netcost" ] || { echo "netcost is not executable"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/netcost.desktop"
fi
grep -q '^Exec=netcost$' "$root/usr/share/applications/netcost.desktop"

(cd "$build_dir" && cpack -G DEB -B "$root/deb" >/dev/null)
deb=$(ls "$root"/deb/*.deb)
dpkg-deb -x "$deb" "$root/extracted"
for f in "${expected[@]}"; do
  [ -f "$root/extracted/$f" ] || { echo "missing in package: $f"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "package does not depend on Qt Widgets"; exit 1; }
echo "package ok: $(basename "$deb")"
