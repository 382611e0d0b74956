# Qt's headers dominate the compile time of every file. Every target shares one precompiled
# header with the other targets compiled with the same flags (REUSE_FROM), instead of each
# precompiling its own copy: the compiler takes a precompiled header only when the code model
# matches (-fPIC for libraries, -fPIE for programs), and the tests add GoogleTest and the
# printers that show Qt's values as text in a failure.
set(QUILLORY_PCH_HEADERS
  <QObject> <QString> <QVariant> <QImage> <QPainter> <QPainterPath> <QRegion> <QWidget>
  <QDir> <QFile> <QFileInfo> <QPointer>
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <vector>)
set(QUILLORY_TEST_PCH_HEADERS
  ${QUILLORY_PCH_HEADERS} <QTemporaryDir> <gtest/gtest.h>
  ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)

# One host target per flag set; its only source is empty, so building it is the precompiling.
# A precompiled header is taken only where every macro it was built with is defined the same
# way, so a host links only what every target of its set links: Qt Widgets, and GoogleTest
# for the tests. QTest stays out: it reads a macro Qt defines differently in every folder.
function(quillory_pch_host host kind)
  if(kind STREQUAL "library")
    add_library(${host} STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/library.cpp)
  else()
    add_executable(${host} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/program.cpp)
  endif()
  target_link_libraries(${host} PRIVATE Qt6::Widgets)
  if(kind STREQUAL "test")
    target_link_libraries(${host} PRIVATE GTest::gtest)
    target_precompile_headers(${host} PRIVATE ${QUILLORY_TEST_PCH_HEADERS})
  else()
    target_precompile_headers(${host} PRIVATE ${QUILLORY_PCH_HEADERS})
  endif()
  set_target_properties(${host} PROPERTIES AUTOMOC OFF EXCLUDE_FROM_ALL ON)
endfunction()

# The flag set a target compiles with, as far as a precompiled header cares; empty for a
# target that adds compile options of its own (it precompiles nothing).
function(quillory_pch_kind target out)
  set(kind "")
  get_target_property(type ${target} TYPE)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_directory_property(common_options DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if("${options}" STREQUAL "${common_options}" AND type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    if(type STREQUAL "EXECUTABLE")
      get_target_property(is_test ${target} QUILLORY_TEST)
      if(is_test)
        set(kind "test")
      else()
        set(kind "program")
      endif()
    else()
      set(kind "library")
    endif()
    if(visibility STREQUAL "default")
      set(kind "${kind}_visible")
    endif()
  endif()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# Turns moc off for a target none of whose files (listed, or a header beside a listed source)
# declares a meta-object: its generated file would be empty, yet still cost a compile.
function(quillory_drop_idle_moc target)
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  if(NOT automoc OR NOT sources)
    return()
  endif()
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
    cmake_path(REPLACE_EXTENSION path LAST_ONLY .h OUTPUT_VARIABLE header)
    foreach(file ${path} ${header})
      if(EXISTS ${file})
        file(STRINGS ${file} declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(declarations)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# Gives every target below dir the shared precompiled header of its flag set.
function(quillory_share_precompiled_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    quillory_drop_idle_moc(${target})
    quillory_pch_kind(${target} kind)
    if(kind)
      set(host quillory_pch_${kind})
      if(NOT TARGET ${host})
        string(REGEX REPLACE "_visible$" "" base_kind ${kind})
        quillory_pch_host(${host} ${base_kind})
        if(kind MATCHES "_visible$")
          set_target_properties(${host} PROPERTIES CXX_VISIBILITY_PRESET default
            VISIBILITY_INLINES_HIDDEN OFF)
        endif()
      endif()
      target_precompile_headers(${target} REUSE_FROM ${host})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    quillory_share_precompiled_headers(${subdir})
  endforeach()
endfunction()
