# Writes the sample drawing with DRIVER twice for each target (and once more
# with handles): the two writes must be byte-identical, and PYTHON must read
# every file strictly with ezdxf, audit it without error and find the Polish
# texts unchanged (CHECK is the reading script).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(polish "Zażółć gęślą jaźń ŹĆŃĄŚŁĘÓŻ")
foreach(variant "in" "out" "out;handles")
  string(REPLACE ";" "_" name "${variant}")
  foreach(step 1 2)
    execute_process(COMMAND ${DRIVER} dxf-sample ${WORK_DIR}/${name}_${step}.dxf ${variant}
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "dxf-sample ${variant} failed (${result}): ${errors}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${name}_1.dxf ${WORK_DIR}/${name}_2.dxf
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "two writes of the sample drawing (${variant}) differ")
  endif()
  execute_process(COMMAND ${PYTHON} ${CHECK} ${WORK_DIR}/${name}_1.dxf "${polish}" "5m" "2.5km" "2.00"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ezdxf rejects the sample drawing (${variant}):\n${output}${errors}")
  endif()
  message(STATUS "${variant}: ${output}")
endforeach()
