# SPDX-License-Identifier: GPL-3.0-or-later
# trelisso_library(<name> LIBS <deps...> [SUBDIRS <dirs...>]): static library of every
# .cpp in the calling folder (and the subfolders named); src/ is the include root, so
# includes read "transcript/obCXML.h".
# TRELISSO_ROOT is the repository; a build of its own (fuzz/) sets it before including this.
if(NOT DEFINED TRELISSO_ROOT)
  set(TRELISSO_ROOT ${PROJECT_SOURCE_DIR})
endif()

function(trelisso_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;SUBDIRS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub ${ARG_SUBDIRS})
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    list(APPEND sources ${more})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${TRELISSO_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# trelisso_test(<name> LIBS <deps...> [GUI]): one GoogleTest program of every
# .cpp in the calling folder, registered with CTest test by test.
function(trelisso_test name)
  cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE trelisso_testmain_gui)
  else()
    target_link_libraries(${name} PRIVATE trelisso_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE TRELISSO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  # End-to-end tests run the command-line tools.
  foreach(tool trelisso-cli velomar-cli)
    string(TOUPPER ${tool} macro)
    string(REPLACE "-" "_" macro ${macro})
    target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${tool}>")
    add_dependencies(${name} ${tool})
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
