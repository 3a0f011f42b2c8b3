# Runs DUMP on MANIFEST and compares its output with the file EXPECTED.
execute_process(COMMAND "${DUMP}" "${MANIFEST}" OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "projectdump failed (${status}):\n${actual}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "The dump differs from ${EXPECTED}:\n${actual}")
endif()
