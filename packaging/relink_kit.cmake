# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

# The program's own compiled parts, installed beside it in relink/, so that
# a user can link it anew with another Qt (relink/README.txt tells how).
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)

set(kit relink)
install(FILES relink/CMakeLists.txt relink/README.txt relink/SOURCES.txt DESTINATION ${kit} COMPONENT program)
# How scripts/windows-qt configured and edited each library (SOURCES.txt
# says where their sources are).
file(GLOB build_records ${NETCOST_WINDOWS_PREFIX}/notices/build-*.txt)
list(FILTER build_records EXCLUDE REGEX "build-googletest[.]txt$")
if(NOT build_records)
  message(FATAL_ERROR "${NETCOST_WINDOWS_PREFIX}/notices/ holds no build-*.txt: run scripts/windows-qt to make them")
endif()
install(FILES ${build_records} DESTINATION ${kit}/build COMPONENT program)
get_property(resource_objects GLOBAL PROPERTY netcost_resource_object_targets)
set(objects $<TARGET_OBJECTS:netcost>)
foreach(target IN LISTS resource_objects)
  list(APPEND objects $<TARGET_OBJECTS:${target}>)
endforeach()
install(FILES ${objects} DESTINATION ${kit}/obj COMPONENT program)
# Under fixed names: the recipe names them so.
foreach(library netcost_startup netcost_windows netcost_adapter netcost_controls netcost_picture netcost_core)
  install(FILES $<TARGET_FILE:${library}> DESTINATION ${kit}/lib RENAME lib${library}.a COMPONENT program)
endforeach()
# The library files themselves, not the links that name them (libpng.a is a
# link to libpng16.a).
function(install_library_file target name)
  get_target_property(location ${target} IMPORTED_LOCATION_RELEASE)
  if(NOT location)
    get_target_property(location ${target} IMPORTED_LOCATION)
  endif()
  file(REAL_PATH "${location}" location)
  install(FILES ${location} DESTINATION ${kit}/lib RENAME ${name} COMPONENT program)
endfunction()
install_library_file(PNG::PNG libpng.a)
install_library_file(TIFF::TIFF libtiff.a)
install_library_file(JPEG::JPEG libjpeg.a)
install_library_file(ZLIB::ZLIB libz.a)
if(EXISTS ${NETCOST_WINDOWS_PREFIX}/source-versions.txt)
  install(FILES ${NETCOST_WINDOWS_PREFIX}/source-versions.txt DESTINATION ${kit} COMPONENT program)
endif()
