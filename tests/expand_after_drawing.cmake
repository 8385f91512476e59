# A tag that a drawing computes, filled by "expand" from the project INPUT, is
# the value the drawing itself shows: a copy of INPUT whose table under the
# profile gets the row ROW (replacing the line FROM) is drawn in Polish with
# DRIVER, and
# "expand" of that copy must print for TAG one of the drawing's texts, and not
# zero.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home/Documents)
if(DEFINED LOCALE)
  set(ENV{LC_ALL} ${LOCALE})
endif()
file(READ ${INPUT} project)
string(FIND "${project}" "${FROM}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the project ${INPUT} holds no \"${FROM}\"")
endif()
string(REPLACE "${FROM}" "${ROW}" project "${project}")
file(WRITE ${WORK_DIR}/project.zen "${project}")

execute_process(COMMAND ${DRIVER} draw ${WORK_DIR}/project.zen ${WORK_DIR}/drawing.dxf polski
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "draw failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${DRIVER} dxf-info --texts ${WORK_DIR}/drawing.dxf
                RESULT_VARIABLE result OUTPUT_VARIABLE info)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dxf-info failed (${result})")
endif()
execute_process(COMMAND ${DRIVER} expand ${WORK_DIR}/project.zen "@_${TAG}"
                RESULT_VARIABLE result OUTPUT_VARIABLE value ERROR_VARIABLE errors)
string(STRIP "${value}" value)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "expand @_${TAG} failed (${result}): ${errors}")
endif()
if(value MATCHES "^0[.,]00$" OR value STREQUAL "")
  message(FATAL_ERROR "expand @_${TAG} gives \"${value}\"")
endif()
string(FIND "${info}" "\ntext ${value}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expand @_${TAG} gives \"${value}\", which the drawing does not show:\n${info}")
endif()
message(STATUS "@_${TAG} = ${value}, as drawn")
