// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

// libpng and libjpeg report errors by a long jump out of the decoder. With
// the GNU C library the jump is POSIX's form, told to leave the signal mask
// alone: the same jump as longjmp, and the one the fortified C library
// checks; elsewhere it is longjmp itself. A buffer set with
// NETCOST_SET_JUMP is left with NETCOST_LONG_JUMP.
#include <csetjmp>

#if defined(__GLIBC__)
#include <type_traits>
static_assert(std::is_same_v<std::jmp_buf, sigjmp_buf>, "the GNU C library's two jump buffers are one type");
#define NETCOST_SET_JUMP(buffer) sigsetjmp(buffer, 0)
#define NETCOST_LONG_JUMP(buffer) siglongjmp(buffer, 1)
#else
#define NETCOST_SET_JUMP(buffer) setjmp(buffer)
#define NETCOST_LONG_JUMP(buffer) std::longjmp(buffer, 1)
#endif
