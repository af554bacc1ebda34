#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# Installs the build into a fresh root and builds the Debian packages; checks
# that the program, its desktop entry, manual page and Debian documents land
# where a freedesktop desktop and Debian look for them, that the program is
# stripped and its debug symbols are in netcost-dbgsym, and that lintian finds
# nothing that the overrides file does not explain; that the software-centre
# metadata validates and that every file of the source carries its
# copyright and licence (reuse lint).
set -euo pipefail
build_dir=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "$*"; exit 1; }

expected=(
  usr/bin/netcost
  usr/share/applications/netcost.desktop
  usr/share/icons/hicolor/scalable/apps/netcost.svg
  usr/share/metainfo/netcost.metainfo.xml
  usr/share/man/man1/netcost.1.gz
  usr/share/doc/netcost/copyright
  usr/share/doc/netcost/changelog.gz
)

cmake --install "$build_dir" --prefix "$root/usr" >/dev/null
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "missing after install: $f"
done
[ -x "$root/usr/bin/netcost" ] || fail "netcost is not executable"
[ ! -e "$root/usr/lib/debug" ] || fail "a plain install put the debug symbols in lib/debug"

desktop=$root/usr/share/applications/netcost.desktop
desktop-file-validate "$desktop"
grep -q '^Exec=netcost$' "$desktop" || fail "the desktop entry does not start netcost alone"
# The program reads no command line: a desktop entry that names picture types
# would offer "Open with netcost" for a file it then ignores.
! grep -q '^MimeType=' "$desktop" || fail "the desktop entry names picture types the program cannot open from a file manager"

# The software-centre metadata: no error, and no warning but those that the
# project's want of a domain of its own gives: an id that is not a reverse
# domain name, and (Debian 13's appstreamcli asks for one) no home page.
metainfo=$root/usr/share/metainfo/netcost.metainfo.xml
validation=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1 || true)
issues=$(grep -E '^[EW]:' <<<"$validation" | grep -vE 'cid-desktopapp-is-not-rdns|url-homepage-missing' || true)
[ -z "$issues" ] || fail "appstreamcli reports on the metainfo:"$'\n'"$validation"
grep -q '<launchable type="desktop-id">netcost.desktop</launchable>' "$metainfo" || fail "the metainfo does not launch the desktop entry"

# Every file of the source says whose it is and under which licence.
if [ -e "$source_dir/.git" ]; then
  lint=$(cd "$source_dir" && reuse lint 2>&1) || fail "reuse lint:"$'\n'"$lint"
fi

# The manual page renders without a complaint from man.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/netcost.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man reports on netcost.1: $warnings"

(cd "$build_dir" && cpack -G DEB -B "$root/deb") >"$root/cpack.log" 2>&1 || { cat "$root/cpack.log"; fail "cpack failed"; }
deb=$(ls "$root"/deb/netcost_*.deb)
dbgsym=$(ls "$root"/deb/netcost-dbgsym_*.deb)
dpkg-deb -x "$deb" "$root/extracted"
for f in "${expected[@]}"; do
  [ -f "$root/extracted/$f" ] || fail "missing in package: $f"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "package does not depend on Qt Widgets"
dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n || fail "package does not recommend Qt's translations"
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "package does not recommend Qt's Wayland platform"

version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(gzip -dc "$root/extracted/usr/share/doc/netcost/changelog.gz" | sed -n '1s/^netcost (\([^)]*\)).*/\1/p')
[ "$version" = "$changelog_version" ] || fail "package version $version, latest changelog entry $changelog_version"

# Stripped program, debug symbols under its build ID in the debug package.
file -b "$root/extracted/usr/bin/netcost" | grep -q ', stripped' || fail "the packaged program is not stripped"
build_id=$(readelf --notes "$root/extracted/usr/bin/netcost" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
[ -n "$build_id" ] || fail "the packaged program has no build ID"
dpkg-deb -x "$dbgsym" "$root/dbgsym"
debug_file=$root/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$debug_file" ] || fail "netcost-dbgsym has no debug file for build ID $build_id"
readelf --sections "$debug_file" 2>/dev/null | grep -q '\.debug_info' || fail "the debug file holds no debug information"

# Every override says why, in a comment line above it.
overrides=$source_dir/packaging/netcost.lintian-overrides
if [ -f "$overrides" ]; then
  awk '/^[[:space:]]*$/ { explained = 0; next }
       /^#/ { explained = 1; next }
       !explained { print "override without a reason: " $0; bad = 1 }
       END { exit bad }' "$overrides"
fi

# Every tag lintian can give, down to the pedantic and experimental ones,
# fails the test unless the overrides file explains it; an override that no
# longer matches fails it too.
# Debian 13's lintian reports the metainfo's validation as failed for the
# same warnings the check above accepts, for the same reason (no domain of
# the project's own): that one tag stands for them. An override would not
# do, as Debian 12's lintian, which does not give the tag, reports it unused.
tags=$(lintian --display-info --pedantic --display-experimental --tag-display-limit 0 "$deb" "$dbgsym" 2>&1 \
       | grep -v '^running with root privileges' \
       | grep -v '^W: netcost: appstream-metadata-validation-failed Problems reported by "appstreamcli validate-tree"\.$' || true)
[ -z "$tags" ] || fail "lintian reports:"$'\n'"$tags"
echo "packages ok: $(basename "$deb") $(basename "$dbgsym")"
