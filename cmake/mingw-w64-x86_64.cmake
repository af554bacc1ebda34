# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# Cross-compilation for 64-bit Windows with Debian's MinGW-w64 (POSIX threads).
#
# Libraries for Windows (Qt, zlib, libpng, libjpeg) are looked up only in the
# MinGW sysroot and in the prefix that scripts/windows-qt fills, named by the
# environment variable NETCOST_WINDOWS_PREFIX (or the cache variable of the
# same name). Programs built here run through wine when a build runs them
# (tests, CTest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

if(NOT NETCOST_WINDOWS_PREFIX AND DEFINED ENV{NETCOST_WINDOWS_PREFIX})
  set(NETCOST_WINDOWS_PREFIX "$ENV{NETCOST_WINDOWS_PREFIX}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NETCOST_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
if(NETCOST_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${NETCOST_WINDOWS_PREFIX}")
  list(PREPEND CMAKE_PREFIX_PATH "${NETCOST_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: the C and C++ runtimes and winpthreads are
# linked in, so the program needs no DLL beside the system's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# wine64 runs the programs of the build (tests); scripts/wine-run sets up
# its prefix.
get_filename_component(netcost_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${netcost_source_dir}/scripts/wine-run")
