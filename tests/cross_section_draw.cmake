# Draws the view VIEW ("cross-section" or "manhole") with index INDEX of the
# project INPUT with DRIVER twice, each time in a fresh home folder inside
# WORK_DIR: the two drawings must be byte-identical, and PYTHON must read the
# file strictly with ezdxf and audit it without error (CHECK is the checking
# script, given the items CHECKS separated by "|"). With MESSAGE the driver's
# error output must hold that text. INDEX "none" leaves out "--index"; with
# REFUSED the driver must refuse the view, exit non-zero with MESSAGE and
# write no drawing.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/input)
file(COPY ${INPUT} DESTINATION ${WORK_DIR}/input)
get_filename_component(name ${INPUT} NAME)
set(INPUT ${WORK_DIR}/input/${name})
set(index --index ${INDEX})
if(INDEX STREQUAL "none")
  set(index)
endif()
if(REFUSED)
  set(ENV{HOME} ${WORK_DIR}/home)
  set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
  set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home/Documents)
  execute_process(COMMAND ${DRIVER} draw --view ${VIEW} ${index} ${INPUT} ${WORK_DIR}/refused.dxf
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  string(FIND "${errors}" "${MESSAGE}" at)
  if(result EQUAL 0 OR at EQUAL -1 OR EXISTS ${WORK_DIR}/refused.dxf)
    message(FATAL_ERROR "draw --view ${VIEW} ${index} of ${INPUT} was not refused with \"${MESSAGE}\" "
                        "(${result}): ${errors}")
  endif()
  return()
endif()
foreach(step 1 2)
  set(ENV{HOME} ${WORK_DIR}/home${step})
  set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home${step}/.config)
  set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home${step}/Documents)
  execute_process(COMMAND ${DRIVER} draw --view ${VIEW} ${index} ${INPUT} ${WORK_DIR}/${step}.dxf
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "draw --view ${VIEW} --index ${INDEX} of ${INPUT} failed (${result}): ${errors}")
  endif()
  if(DEFINED MESSAGE)
    string(FIND "${errors}" "${MESSAGE}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the driver did not report \"${MESSAGE}\": ${errors}")
    endif()
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1.dxf ${WORK_DIR}/2.dxf RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "two drawings of ${INPUT} differ")
endif()
string(REPLACE "|" ";" checks "${CHECKS}")
execute_process(COMMAND ${PYTHON} ${CHECK} ${WORK_DIR}/1.dxf ${checks}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ezdxf rejects the view of ${INPUT}:\n${output}${errors}")
endif()
message(STATUS "${output}")
