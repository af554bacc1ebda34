# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# Runs one golden scenario: DRIVER on SCENARIO, compared with the .out beside it.
# EMULATOR, when set, runs the driver (wine for the Windows build).
string(REGEX REPLACE "\\.scn$" "" base "${SCENARIO}")
# The transcript goes to a file: the output variable would turn line ends
# into line feeds and hide a carriage return.
get_filename_component(name "${SCENARIO}" NAME_WE)
set(actual_file "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual")
execute_process(COMMAND ${EMULATOR} "${DRIVER}" "${SCENARIO}"
  OUTPUT_FILE "${actual_file}" ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ "${actual_file}" actual HEX)
file(READ "${base}.out" expected HEX)
set(expected_status 0)
if(EXISTS "${base}.status")
  file(STRINGS "${base}.status" expected_status LIMIT_COUNT 1)
endif()
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}\n${errors}")
endif()
if(NOT actual STREQUAL expected)
  file(READ "${actual_file}" text)
  message(FATAL_ERROR "transcript differs from ${base}.out; see ${actual_file}\n${text}")
endif()
file(REMOVE "${actual_file}")
