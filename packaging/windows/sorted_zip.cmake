# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# Run by CPack after it has made the packages: each zip gets its entries in
# the order of their names (see sort_zip.py).
find_program(python3 python3 REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND ${python3} ${CMAKE_CURRENT_LIST_DIR}/sort_zip.py ${package}
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "the entries of ${package} could not be sorted")
    endif()
  endif()
endforeach()
