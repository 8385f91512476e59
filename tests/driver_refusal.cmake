# A driver command that must be refused: ${DRIVER} run with the list ARGS in a
# home of its own exits with a non-zero code, says what matches MESSAGE and
# nothing that matches NOT_MESSAGE (a line that is not true of the refusal).
# FIFOS and FOLDERS name a FIFO (with no writer) and a folder made in WORK_DIR
# first, for ARGS to give where a file belongs. MAKE_HOME makes the home
# folder first; NOT_FILE names a file in WORK_DIR the refusal must not write.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(name IN LISTS FIFOS)
  execute_process(COMMAND mkfifo ${WORK_DIR}/${name} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the FIFO ${name}")
  endif()
endforeach()
foreach(name IN LISTS FOLDERS)
  file(MAKE_DIRECTORY ${WORK_DIR}/${name})
endforeach()
if(MAKE_HOME)
  file(MAKE_DIRECTORY ${WORK_DIR}/home)
endif()
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{LC_ALL} C)
execute_process(COMMAND ${DRIVER} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
                WORKING_DIRECTORY ${WORK_DIR})
if(result EQUAL 0)
  message(FATAL_ERROR "${ARGS} was not refused: ${output}${errors}")
endif()
if(NOT errors MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the refusal does not say \"${MESSAGE}\": ${errors}")
endif()
if(DEFINED NOT_MESSAGE AND errors MATCHES "${NOT_MESSAGE}")
  message(FATAL_ERROR "the refusal says \"${NOT_MESSAGE}\", which is not so: ${errors}")
endif()
if(DEFINED NOT_FILE AND EXISTS ${WORK_DIR}/${NOT_FILE})
  message(FATAL_ERROR "the refused command wrote ${NOT_FILE}")
endif()
