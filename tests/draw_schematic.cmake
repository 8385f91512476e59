# Draws the plan schematic of the project INPUT with DRIVER ("draw --view
# schematic"): twice, each time in a fresh home folder inside WORK_DIR, byte for
# byte alike; PYTHON reads it strictly with ezdxf and audits it (CHECK is the
# reading script), finding every node name of the project's dump exactly once
# among its texts (the project's node descriptions, which a fresh
# configuration's data lists begin with, name the nodes); the drawing differs
# from the profile drawing of the same project. With NETWORK the copy drawn has
# every profile of that network letter.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(READ ${INPUT} project)
if(DEFINED NETWORK)
  string(REGEX REPLACE "networktype=[a-z]" "networktype=${NETWORK}" project "${project}")
endif()
file(WRITE ${WORK_DIR}/project.zen "${project}")
foreach(step 1 2 3)
  set(ENV{HOME} ${WORK_DIR}/home${step})
  set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home${step}/.config)
  set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home${step}/Documents)
  if(step EQUAL 3)
    set(view profile)
  else()
    set(view schematic)
  endif()
  execute_process(COMMAND ${DRIVER} draw --view ${view} ${WORK_DIR}/project.zen ${WORK_DIR}/${step}.dxf
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "draw --view ${view} of ${INPUT} failed (${result}): ${errors}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1.dxf ${WORK_DIR}/2.dxf RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "two schematics of ${INPUT} differ")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1.dxf ${WORK_DIR}/3.dxf RESULT_VARIABLE differ)
if(differ EQUAL 0)
  message(FATAL_ERROR "the schematic of ${INPUT} is its profile drawing")
endif()
execute_process(COMMAND ${DRIVER} open ${WORK_DIR}/project.zen OUTPUT_FILE ${WORK_DIR}/dump.txt RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "open of ${INPUT} failed (${result})")
endif()
execute_process(COMMAND ${PYTHON} ${CHECK} ${WORK_DIR}/1.dxf ${WORK_DIR}/dump.txt
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the schematic of ${INPUT} fails its check:\n${output}${errors}")
endif()
message(STATUS "${output}")
