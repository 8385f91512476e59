# Runs the driver's pre-pass on INPUT, then on what it saved, in WORK_DIR: both
# runs must print what the file EXPECTED holds, and the two saved projects must
# be byte-identical (a second pre-pass changes nothing).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
file(READ ${EXPECTED} expected)
# A copy is opened: the safety copy of an opened project lands beside it.
file(COPY ${INPUT} DESTINATION ${WORK_DIR}/input)
get_filename_component(name ${INPUT} NAME)
set(from ${WORK_DIR}/input/${name})
foreach(step 1 2)
  execute_process(COMMAND ${DRIVER} prepass ${from} ${WORK_DIR}/${step}.zen
                  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pre-pass ${step} failed (${result}): ${errors}")
  endif()
  if(NOT actual STREQUAL expected)
    string(REPLACE "\n" "\n  " shown "${actual}")
    message(FATAL_ERROR "pre-pass ${step} printed other entries than ${EXPECTED}:\n  ${shown}")
  endif()
  set(from ${WORK_DIR}/${step}.zen)
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1.zen ${WORK_DIR}/2.zen RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the second pre-pass changed the project")
endif()
