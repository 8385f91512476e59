# Runs DRIVER insert on the project INPUT (object OBJECT on node NODE of its
# first profile) in a home folder of its own inside WORK_DIR, with "." as the
# decimal separator, then compares the dump of the saved project with EXPECTED.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/input_copy.cmake)
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{LC_ALL} C)
execute_process(COMMAND ${DRIVER} insert ${INPUT} ${NODE} ${OBJECT} ${WORK_DIR}/out.zen RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "insert into ${INPUT} failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${DRIVER} open ${WORK_DIR}/out.zen RESULT_VARIABLE result OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "open of the saved project failed (${result}): ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  string(REPLACE "\n" "\n  " shown "${actual}")
  message(FATAL_ERROR "the project differs from ${EXPECTED}; it was:\n  ${shown}")
endif()
