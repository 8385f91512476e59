# Runs DRIVER manholes on the project INPUT in a home folder of its own inside
# WORK_DIR, with "." as the decimal separator, and compares what it writes with EXPECTED.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/input_copy.cmake)
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{LC_ALL} C)
execute_process(COMMAND ${DRIVER} manholes ${INPUT} ${WORK_DIR}/manholes.txt RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "manholes of ${INPUT} failed (${result}): ${errors}")
endif()
file(READ ${WORK_DIR}/manholes.txt actual)
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  string(REPLACE "\n" "\n  " shown "${actual}")
  message(FATAL_ERROR "the manholes differ from ${EXPECTED}; they were:\n  ${shown}")
endif()
