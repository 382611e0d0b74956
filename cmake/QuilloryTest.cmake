# quillory_add_test(name SOURCES ... LIBS ... [TIMEOUT seconds])
# One GoogleTest program; its cases run headless with the fonts and data the tests ship.
# TIMEOUT bounds each case where the run's default would wait too long for a known hang.
function(quillory_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  # While a test is being written its list may name a file not there yet: skip it with a
  # warning, except in CI, where every listed file must exist.
  foreach(src ${T_SOURCES})
    if(NOT IS_ABSOLUTE ${src} AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      if(DEFINED ENV{CI})
        message(FATAL_ERROR "${name}: missing source ${src}")
      endif()
      message(WARNING "${name}: skipped, missing source ${src}")
      return()
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES QUILLORY_TEST ON)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest Qt6::Test qly_testsupport)
  set(limit)
  if(T_TIMEOUT)
    set(limit TIMEOUT ${T_TIMEOUT})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QUILLORY_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data" ${limit})
  # The test main itself runs Qt offscreen at scale 1 (one ENVIRONMENT entry: a list here
  # would be split into separate properties).
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, so areas grow without touching
# a shared list.
function(quillory_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
