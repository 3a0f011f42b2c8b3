# zobrin_add_library(<folder name> [DEPS ...])
# Builds every .cpp of the current source folder into the static library
# zob_<name>; headers are found from src/ ("platform/TextCase.h").
function(zobrin_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(zob_${name} STATIC ${sources})
  target_include_directories(zob_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(zob_${name} PUBLIC ${ARG_DEPS})
endfunction()

# zobrin_add_test(<name> [DEPS ...])
# Builds every .cpp of the current test folder into one Qt Test executable
# test_<name> and registers it with CTest, headless.
function(zobrin_add_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(test_${name} PRIVATE Qt6::Test ${ARG_DEPS})
  target_compile_definitions(test_${name} PRIVATE
      ZOBRIN_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
      ZOBRIN_RESOURCES_DIR="${ZOBRIN_RESOURCES_DIR}")
  # No crash handler: it would start a debugger that can hang the run.
  add_test(NAME test_${name} COMMAND test_${name} -nocrashhandler)
  set_tests_properties(test_${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
