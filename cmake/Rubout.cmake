# Helpers shared by every target of the project.

# The warnings our own code compiles with.
function(rubout_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # GCC 12 at -O3 reports overlapping copies inside libstdc++'s own string concatenation
  # (`"text" + std::string`), a false -Wrestrict in the library header that no code of ours can
  # avoid. Only that compiler's -Wrestrict goes; every other warning stays an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt,
# in name order, so a new subsystem joins the build by existing.
function(rubout_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}"
       AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# rubout_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library of the project; its headers are included as "<folder>/<file>.h"
# relative to src/.
function(rubout_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  rubout_warnings(${name})
endfunction()

# Every test runs with a home folder of its own in the build tree, so nothing a test runs can
# write into the developer's own data, state or configuration folders, and on SDL's dummy
# video and audio drivers.
set(RUBOUT_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
set(RUBOUT_TEST_ENVIRONMENT
    "HOME=${RUBOUT_TEST_HOME}" "XDG_DATA_HOME=${RUBOUT_TEST_HOME}/.local/share"
    "XDG_STATE_HOME=${RUBOUT_TEST_HOME}/.local/state" "XDG_CONFIG_HOME=${RUBOUT_TEST_HOME}/.config"
    "SDL_VIDEODRIVER=dummy" "SDL_AUDIODRIVER=dummy"
    # In English whatever the developer's own language: the reference pictures are English.
    "LANG=C.UTF-8")
set(RUBOUT_TEST_ENVIRONMENT_MODIFICATION "RUBOUT_DATA_DIR=unset:" "RUBOUT_STATE_DIR=unset:"
                                         "RUBOUT_CONFIG=unset:" "LC_ALL=unset:" "LC_MESSAGES=unset:")

# rubout_environment(<test>...): gives tests added with add_test the environment above.
function(rubout_environment)
  set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "${RUBOUT_TEST_ENVIRONMENT}"
                       ENVIRONMENT_MODIFICATION "${RUBOUT_TEST_ENVIRONMENT_MODIFICATION}")
endfunction()

# rubout_test(<name> SOURCES ... [DEPS ...])
# A GoogleTest executable; each test case is registered with CTest.
function(rubout_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rubout_test_support GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE RUBOUT_CONTENT_DIR="${RUBOUT_CONTENT_DIR}"
                                             RUBOUT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  rubout_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "${RUBOUT_TEST_ENVIRONMENT}"
                                  ENVIRONMENT_MODIFICATION "${RUBOUT_TEST_ENVIRONMENT_MODIFICATION}")
endfunction()

# rubout_host_sources(<list variable>): keeps the sources of the host being built for. A file
# named *_desktop.cpp is built for the desktop only, *_browser.cpp for the browser (emscripten)
# only; the rest for both.
function(rubout_host_sources var)
  set(kept ${${var}})
  if(EMSCRIPTEN)
    list(FILTER kept EXCLUDE REGEX "_desktop\\.cpp$")
  else()
    list(FILTER kept EXCLUDE REGEX "_browser\\.cpp$")
  endif()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
