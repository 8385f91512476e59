# A command's language lasts for that command: the drawing of INPUT made in
# English leaves the user's settings file as it was, the language it names
# included, and so does the first command of a fresh home.
#   DRIVER, INPUT, WORK_DIR (made anew)
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)
set(ENV{LC_ALL} C)
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}${err}")
  endif()
endfunction()

# The first command seeds the configuration folder and records no language.
run(${DRIVER} draw ${INPUT} ${WORK_DIR}/polski.dxf)
set(ini ${WORK_DIR}/home/.config/zentaril/zentaril.ini)
if(EXISTS ${ini})
  file(STRINGS ${ini} lang REGEX "^lang=")
  if(lang)
    message(FATAL_ERROR "the first command recorded a language: ${lang}")
  endif()
endif()

# The user's choice, Polish; the drawing in English leaves the file as it was.
file(APPEND ${ini} "\r\n[inne]\r\nlang=1\r\n")
file(SHA256 ${ini} before)
run(${DRIVER} draw ${INPUT} ${WORK_DIR}/english.dxf english)
file(SHA256 ${ini} after)
if(NOT before STREQUAL after)
  file(READ ${ini} text)
  message(FATAL_ERROR "the English drawing changed the settings file:\n${text}")
endif()
file(READ ${WORK_DIR}/english.dxf english)
file(READ ${WORK_DIR}/polski.dxf polski)
if(english STREQUAL polski)
  message(FATAL_ERROR "the drawing asked for in English is the Polish one")
endif()
