target_sources(netcost_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/unit2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_completeness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_picture_dialog.cpp
)
