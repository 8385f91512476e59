# Reads the object file INPUT with DRIVER and saves it into WORK_DIR, then does
# the same with what it wrote: the two files written must be byte-identical.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${DRIVER} object ${INPUT} ${WORK_DIR}/first.zeo RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the first save of ${INPUT} failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${DRIVER} object ${WORK_DIR}/first.zeo ${WORK_DIR}/second.zeo RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the second save of ${INPUT} failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/first.zeo ${WORK_DIR}/second.zeo
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the second save of ${INPUT} differs from the first")
endif()
