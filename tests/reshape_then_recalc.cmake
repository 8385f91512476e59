# Runs one whole-profile command of DRIVER on INPUT (COMMAND, then ARGS
# between IN and OUT) and recalculates what it saved with "recalc": the two
# files must be byte-identical, so the command left every flow total and
# computed value as a recalculation of the whole project makes them.
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)
string(REPLACE "," ";" args "${ARGS}")
execute_process(COMMAND ${DRIVER} ${COMMAND} ${INPUT} ${args} ${WORK_DIR}/command.zen
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${COMMAND} ${ARGS} failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${DRIVER} recalc ${WORK_DIR}/command.zen ${WORK_DIR}/recalc.zen
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "recalc failed (${result}): ${errors}")
endif()
file(STRINGS ${WORK_DIR}/command.zen saved)
file(STRINGS ${WORK_DIR}/recalc.zen recalculated)
list(LENGTH saved n)
list(LENGTH recalculated m)
if(NOT n EQUAL m)
  message(FATAL_ERROR "${COMMAND} ${ARGS}: ${n} lines saved, ${m} after recalc")
endif()
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  list(GET saved ${i} a)
  list(GET recalculated ${i} b)
  if(NOT "${a}" STREQUAL "${b}")
    message(FATAL_ERROR "${COMMAND} ${ARGS} saved a line that recalc changes:\n${a}\n${b}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/command.zen ${WORK_DIR}/recalc.zen
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMAND} ${ARGS}: recalc changed the saved file")
endif()
