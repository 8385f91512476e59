# Exports the project INPUT with DRIVER as FORMAT ("epanet", "swmm") in a fresh
# home folder inside WORK_DIR and checks with PYTHON (CHECK the script) that
# every node of the file has its one line of plan coordinates.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${INPUT} DESTINATION ${WORK_DIR})
get_filename_component(name ${INPUT} NAME)
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home/Documents)
execute_process(COMMAND ${DRIVER} export ${FORMAT} ${WORK_DIR}/${name} ${WORK_DIR}/out.inp
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "export ${FORMAT} of ${INPUT} failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${PYTHON} ${CHECK} ${WORK_DIR}/out.inp
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the ${FORMAT} file of ${INPUT} fails its check:\n${output}${errors}")
endif()
message(STATUS "${output}")
