# Fails when a source of the widget-free layers (engine/, services/, datastore/ bar the splash window)
# includes a Qt Widgets header or a header of the layers built on widgets.
#   cmake -DSOURCE_DIR=<tree> -DWIDGETS_INCLUDE_DIR=<the QtWidgets include folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${SOURCE_DIR}" OR NOT IS_DIRECTORY "${WIDGETS_INCLUDE_DIR}")
  message(FATAL_ERROR "check_layers: SOURCE_DIR and WIDGETS_INCLUDE_DIR must name folders")
endif()

# Every header the Qt Widgets module installs, by class name ("QLabel") and by file name ("qlabel.h").
file(GLOB widget_headers RELATIVE "${WIDGETS_INCLUDE_DIR}" "${WIDGETS_INCLUDE_DIR}/*")
list(LENGTH widget_headers count)
if(count LESS 100)
  message(FATAL_ERROR "check_layers: ${WIDGETS_INCLUDE_DIR} holds no Qt Widgets headers")
endif()
set(upper_layers "^(controls|screens|mainwindow|reports|wizard|archive|preferences)/")

set(violations "")
foreach(layer engine services datastore cli)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.hpp" "${SOURCE_DIR}/${layer}/*.cpp"
       "${SOURCE_DIR}/${layer}/*.c" "${SOURCE_DIR}/${layer}/*.cc" "${SOURCE_DIR}/${layer}/*.inc")
  foreach(source IN LISTS sources)
    if(source MATCHES "^datastore/splash\\.")
      continue() # the start-up's progress window, a target of its own on the widgets
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
      string(REGEX REPLACE "^(\\.\\./)+" "" header "${header}")
      get_filename_component(name "${header}" NAME)
      if(header MATCHES "^QtWidgets/" OR header MATCHES "${upper_layers}" OR
         (header STREQUAL name AND name IN_LIST widget_headers))
        string(APPEND violations "  ${source}: #include ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Widget-free layers include widget or upper-layer headers:\n${violations}")
endif()
message(STATUS "check_layers: engine/, services/ and datastore/ include no widget or upper-layer header")
