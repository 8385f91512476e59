# A drawing with nothing to draw is refused, naming what it left out, and
# leaves the file it was to write as it was: "draw" of the profile and of the
# schematic, and "print" when PRINT is set.
#   DRIVER, INPUT (a project whose only profile the drawing leaves out),
#   MESSAGE (a regular expression the refusal must match), PRINT, WORK_DIR
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)
set(ENV{LC_ALL} C)
set(commands "draw|${INPUT}|out.dxf" "draw|--view|schematic|${INPUT}|out.dxf")
if(PRINT)
  list(APPEND commands "print|${INPUT}|out.pdf")
endif()
foreach(row IN LISTS commands)
  string(REPLACE "|" " " shown "${row}")
  string(REGEX REPLACE "^.*[|]" "" out "${row}")
  string(REPLACE "|" ";" command "${row}")
  # An earlier, good output stands where the refused one would go.
  file(WRITE ${WORK_DIR}/${out} "an earlier ${out} the user keeps\n")
  file(SHA256 ${WORK_DIR}/${out} before)
  execute_process(COMMAND ${DRIVER} ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
                  WORKING_DIRECTORY ${WORK_DIR})
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "${shown} ended with ${result}, not 1:\n${output}${errors}")
  endif()
  if(NOT errors MATCHES "${MESSAGE}")
    message(FATAL_ERROR "${shown} does not say \"${MESSAGE}\":\n${errors}")
  endif()
  file(SHA256 ${WORK_DIR}/${out} after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${shown} changed the ${out} that stood there")
  endif()
endforeach()
