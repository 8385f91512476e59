# Exports the water project INPUT as an EPANET file with DRIVER and solves it
# with the EPANET engine of NODE (SOLVE, the pinned package under NPM). Says
# "skipped:" when the package is not installed.
file(MAKE_DIRECTORY ${WORK_DIR})
configure_file(${INPUT} ${WORK_DIR}/project.zen COPYONLY)
execute_process(COMMAND ${DRIVER} export epanet ${WORK_DIR}/project.zen ${WORK_DIR}/project.inp
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the export failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${NODE} ${SOLVE} ${NPM} ${WORK_DIR}/project.inp RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(result EQUAL 77)
  message("skipped: ${errors}")
  return()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the EPANET engine did not solve the export (${result}):\n${out}${errors}")
endif()
message("${out}")
