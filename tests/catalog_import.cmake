# Merges the price list LIST of kind KIND into the catalogue INPUT with DRIVER
# and compares the catalogue written with EXPECTED.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${DRIVER} catalog-import ${KIND} ${LIST} ${INPUT} ${WORK_DIR}/out.rms
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "catalog-import failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/out.rms ${EXPECTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the catalogue written differs from ${EXPECTED}")
endif()
