# The usage asked for: ${DRIVER} run with the list ARGS prints the usage text on
# the standard output, nothing on the error output, and exits with 0.
execute_process(COMMAND ${DRIVER} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${ARGS} exited with ${result}: ${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "${ARGS} wrote to the error output: ${errors}")
endif()
if(NOT output MATCHES "^usage:\n  zen-driver new  " OR NOT output MATCHES "\n  zen-driver --help  ")
  message(FATAL_ERROR "${ARGS} did not print the usage: ${output}")
endif()
