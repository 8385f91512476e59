# Runs the driver's recalculation on INPUT three times, each on what the run
# before saved, in WORK_DIR: every saved project must hold the line EXPECTED,
# and the second and third must be byte-identical to the first.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
# A copy is opened: the safety copy of an opened project lands beside it.
file(COPY ${INPUT} DESTINATION ${WORK_DIR}/input)
get_filename_component(name ${INPUT} NAME)
set(from ${WORK_DIR}/input/${name})
foreach(step 1 2 3)
  execute_process(COMMAND ${DRIVER} recalc ${from} ${WORK_DIR}/${step}.zen
                  ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "recalculation ${step} failed (${result}): ${errors}")
  endif()
  file(STRINGS ${WORK_DIR}/${step}.zen lines REGEX "^${EXPECTED}")
  if(NOT lines)
    file(STRINGS ${WORK_DIR}/${step}.zen found REGEX "^dno=")
    message(FATAL_ERROR "recalculation ${step} saved no line \"${EXPECTED}\"; it saved: ${found}")
  endif()
  set(from ${WORK_DIR}/${step}.zen)
endforeach()
foreach(step 2 3)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1.zen ${WORK_DIR}/${step}.zen
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "recalculation ${step} changed the project")
  endif()
endforeach()
