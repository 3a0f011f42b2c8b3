# The two kinds of target every folder makes: a static library under src/ and
# a Qt Test executable under tests/. Each folder lists its sources, so a new
# file is a visible change.

# zobrin_add_library(<name> SOURCES <files...> [DEPS <targets...>])
# Builds the static library zob_<name>; headers are found from src/
# ("platform/TextCase.h").
function(zobrin_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(zob_${name} STATIC ${ARG_SOURCES})
  target_include_directories(zob_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(zob_${name} PUBLIC ${ARG_DEPS})
endfunction()

# The platform every test runs on: offscreen, on one screen of a common
# desktop size, so windows open at their designed sizes. (Without a screen
# of its own the offscreen platform has an 800 x 800 one, on which wide
# windows are fitted smaller.)
set(ZOBRIN_TEST_PLATFORM "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/desktop-screen.json")

# zobrin_add_test(<name> SOURCES <files...> [DEPS <targets...>])
# Builds one Qt Test executable test_<name> and registers it with CTest,
# headless; helpers are found from tests/ ("support/TestRegistry.h").
function(zobrin_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(test_${name} PRIVATE Qt6::Test ${ARG_DEPS})
  target_compile_definitions(test_${name} PRIVATE
      ZOBRIN_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
      ZOBRIN_RESOURCES_DIR="${ZOBRIN_RESOURCES_DIR}"
      ZOBRIN_SCREENSHOTS_DIR="${CMAKE_BINARY_DIR}/screenshots")
  # No crash handler: it would start a debugger that can hang the run.
  add_test(NAME test_${name} COMMAND test_${name} -nocrashhandler)
  set_tests_properties(test_${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=${ZOBRIN_TEST_PLATFORM}" TIMEOUT 600)
endfunction()
