# Runs DRIVER insert on the project INPUT (the object file a.zeo of the folder
# OBJECTS on node NODE) from the folder that holds a copy of OBJECTS, naming
# the object by its bare name, by "./name" and by its full path: each saved
# project's dump equals EXPECTED. Then the same object marked hidden, which
# the library does not list: the command ends with 1, says so and saves nothing.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/input_copy.cmake)
file(COPY ${OBJECTS}/ DESTINATION ${WORK_DIR}/objects FILES_MATCHING PATTERN "*.zeo")
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{LC_ALL} C)
file(READ ${EXPECTED} expected)
foreach(row "bare|a.zeo" "dot|./a.zeo" "path|${WORK_DIR}/objects/a.zeo")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 object)
  execute_process(COMMAND ${DRIVER} insert ${INPUT} ${NODE} ${object} ${WORK_DIR}/${name}.zen
                  WORKING_DIRECTORY ${WORK_DIR}/objects RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "insert of ${object} failed (${result}): ${errors}")
  endif()
  execute_process(COMMAND ${DRIVER} open ${WORK_DIR}/${name}.zen RESULT_VARIABLE result OUTPUT_VARIABLE actual
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "open of the project saved with ${object} failed (${result}): ${errors}")
  endif()
  if(NOT actual STREQUAL expected)
    string(REPLACE "\n" "\n  " shown "${actual}")
    message(FATAL_ERROR "the project saved with ${object} differs from ${EXPECTED}; it was:\n  ${shown}")
  endif()
endforeach()

file(READ ${WORK_DIR}/objects/a.zeo object)
file(WRITE ${WORK_DIR}/objects/hidden.zeo "${object}hide=1\n")
execute_process(COMMAND ${DRIVER} insert ${INPUT} ${NODE} hidden.zeo ${WORK_DIR}/hidden.zen
                WORKING_DIRECTORY ${WORK_DIR}/objects RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the hidden object was not refused with 1 (${result}): ${errors}")
endif()
if(NOT errors MATCHES "Biblioteka obiektów nie przyjęła obiektu z pliku hidden.zeo"
   OR NOT errors MATCHES "Nie zapisano pliku ${WORK_DIR}/hidden.zen")
  message(FATAL_ERROR "the refusal does not say why and that nothing was saved: ${errors}")
endif()
if(EXISTS ${WORK_DIR}/hidden.zen)
  message(FATAL_ERROR "the refused insert saved the project")
endif()
