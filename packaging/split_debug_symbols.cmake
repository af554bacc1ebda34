# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# Run at install time. With NETCOST_ACTION "strip", strips NETCOST_BINARY in
# place as Debian's tools do (the compiler notes in .comment go too, the
# build ID stays). With "keep-debug", writes the debug symbols of
# NETCOST_BINARY under NETCOST_DEBUG_ROOT/.build-id/, where debuggers look
# them up by the build ID.
find_program(OBJCOPY NAMES objcopy REQUIRED)

if(NETCOST_ACTION STREQUAL "strip")
  execute_process(COMMAND ${OBJCOPY} --strip-unneeded --remove-section=.comment --remove-section=.note
                    "${NETCOST_BINARY}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objcopy could not strip ${NETCOST_BINARY}")
  endif()
elseif(NETCOST_ACTION STREQUAL "keep-debug")
  find_program(READELF NAMES readelf REQUIRED)
  execute_process(COMMAND ${READELF} --notes "${NETCOST_BINARY}" OUTPUT_VARIABLE notes RESULT_VARIABLE failed)
  if(failed OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${NETCOST_BINARY} has no build ID to file its debug symbols under")
  endif()
  set(target "${NETCOST_DEBUG_ROOT}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
  get_filename_component(folder "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  message(STATUS "Installing: ${target}")
  execute_process(COMMAND ${OBJCOPY} --only-keep-debug --compress-debug-sections "${NETCOST_BINARY}" "${target}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objcopy could not copy the debug symbols of ${NETCOST_BINARY}")
  endif()
  file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
else()
  message(FATAL_ERROR "unknown NETCOST_ACTION '${NETCOST_ACTION}'")
endif()
