# quillory_add_test(name SOURCES ... LIBS ...)
# One GoogleTest program; its cases run headless with the fonts and data the tests ship.
function(quillory_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest Qt6::Test qly_testsupport)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1;QUILLORY_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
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
