#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# Builds the program and its packages again from the same sources, in a
# folder of another name and depth, and checks that the program and each
# package come out byte for byte the same as those of the given build, or,
# when BUILD_DIR is "-", of a first build made here too.
#
#   check_reproducible.sh SOURCE_DIR BUILD_DIR PROGRAM GENERATORS [CMAKE_OPTION...]
#
# PROGRAM is the program's path inside a build folder (ui/netcost), and
# GENERATORS CPack's generators (DEB, or ZIP). A build made here has the
# given build's build type and compiler flags, and the options given. Its
# sources are the files of SOURCE_DIR that git does not ignore, as they
# stand (in a tree without git, a source tarball, every file but the build
# folders and Python's caches that .gitignore names). SOURCE_DATE_EPOCH,
# which dates the files inside the packages, is scripts/source-date's date
# unless it is set; the program itself carries no date (its resources keep
# no file times).
# With -DNETCOST_WINDOWS_PREFIX=PREFIX among the options (the Windows
# libraries that scripts/windows-qt built in its cache), the second build
# links a copy of PREFIX at another path, as a cache elsewhere would hold it.
# NETCOST_REPRODUCIBLE_KEEP=1 keeps the folders for a look at what differs.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$2
[ "$build_dir" = - ] || build_dir=$(cd "$build_dir" && pwd)
program=$3
generators=$4
shift 4
work=$(mktemp -d)
[ "${NETCOST_REPRODUCIBLE_KEEP:-}" = 1 ] || trap 'rm -rf "$work"' EXIT
fail() { echo "check_reproducible: $*" >&2; exit 1; }

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$("$(dirname "$0")/../../scripts/source-date" "$source_dir")
fi
export SOURCE_DATE_EPOCH
jobs=$(nproc); [ "$jobs" -le 6 ] || jobs=6


package() {  # build-folder packages-folder log
  (cd "$1" && cpack -G "$generators" -B "$2") >"$3" 2>&1 || { cat "$3" >&2; fail "cpack in $1 failed"; }
}

source_files() {  # the sources in the current folder, each name ended by a NUL
  if [ -e .git ] && command -v git >/dev/null; then
    git ls-files -z --cached --others --exclude-standard |
      xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1" || true' _ {}
  else
    find . \( -path ./.git -o -path './build*' -o -path ./out -o -name __pycache__ \) -prune -o \
      \( -type f -o -type l \) ! -name '*.pyc' -printf '%P\0'
  fi
}

build() {  # folder cmake-options...
  local folder=$1 src=$1/netcost
  shift
  mkdir -p "$src"
  (cd "$source_dir" && source_files | tar --null -T - -cf - ) | tar -xf - -C "$src"
  cmake -S "$src" -B "$src/build" -G Ninja -DNETCOST_BUILD_TESTS=OFF "$@" >"$folder/configure.log" 2>&1 ||
    { cat "$folder/configure.log" >&2; fail "configure in $folder failed"; }
  cmake --build "$src/build" --target netcost -j "$jobs" >"$folder/build.log" 2>&1 ||
    { tail -n 40 "$folder/build.log" >&2; fail "build in $folder failed"; }
  package "$src/build" "$folder/packages" "$folder/cpack.log"
}

first=$work/first
second=$work/second-folder/deeper
if [ "$build_dir" = - ]; then
  build "$first" "$@"
  build_dir=$first/netcost/build
else
  cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
  set -- -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" -DCMAKE_CXX_FLAGS="$(cached CMAKE_CXX_FLAGS)" "$@"
  package "$build_dir" "$first/packages" "$work/cpack-first.log"
fi
second_options=()
for option in "$@"; do
  case $option in
    -DNETCOST_WINDOWS_PREFIX=*)
      prefix=${option#*=}
      copy=$work/another-cache/deeper/$(basename "$prefix")
      mkdir -p "$(dirname "$copy")"
      cp -a "$prefix" "$copy"
      option=-DNETCOST_WINDOWS_PREFIX=$copy ;;
  esac
  second_options+=("$option")
done
build "$second" "${second_options[@]}"

cmp "$build_dir/$program" "$second/netcost/build/$program" ||
  fail "the two builds of $program differ"
count=0
for package in "$first"/packages/netcost*.*; do
  [ -f "$package" ] || continue
  name=$(basename "$package")
  [ -f "$second/packages/$name" ] || fail "the second build made no $name"
  cmp "$package" "$second/packages/$name" || fail "the two builds of $name differ"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "cpack made no package"
echo "reproducible: $program and $count package(s) ($(cd "$first/packages" && ls netcost*.* | tr '\n' ' '))"
