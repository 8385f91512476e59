# What the driver's first-start scripts share: an empty home made anew under
# WORK_DIR with no XDG folders set and the C locale, and run(), which runs a
# command, fails on a non-zero exit and hands back its out and err.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home)
set(ENV{HOME} ${WORK_DIR}/home)
unset(ENV{XDG_CONFIG_HOME})
unset(ENV{XDG_DATA_HOME})
set(ENV{LC_ALL} C)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
