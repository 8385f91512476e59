# Draws the project INPUT with DRIVER twice, each time in a fresh home folder
# inside WORK_DIR: the two drawings must be byte-identical, and PYTHON must read
# the file strictly with ezdxf and audit it without error (CHECK is the reading
# script), finding the texts TEXTS (separated by "|") among its entities (an item
# "INSERT:NAME" asks for an insert of block NAME instead). A project that does
# not exist must fail with a message and leave the output file untouched.
#
# With LANGUAGE ("english", "polski") the language is chosen before the project
# is opened. With SETTINGS the project is drawn bound to that settings file. With BROKEN
# ("FROM|TO|MESSAGE...") a copy with FROM replaced by TO must fail with a message
# holding every MESSAGE and leave the drawing made before unchanged.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# With COPY the project is drawn from a copy in WORK_DIR, so that its safety
# copy does not land beside the original.
if(DEFINED COPY)
  file(COPY ${INPUT} DESTINATION ${WORK_DIR}/input)
  get_filename_component(name ${INPUT} NAME)
  set(INPUT ${WORK_DIR}/input/${name})
endif()
if(DEFINED SETTINGS)
  file(READ ${INPUT} project)
  string(REGEX REPLACE "ConfigFile=[^\r\n]*" "ConfigFile=${SETTINGS}" project "${project}")
  file(WRITE ${WORK_DIR}/project.zen "${project}")
  set(INPUT ${WORK_DIR}/project.zen)
endif()
foreach(step 1 2)
  set(ENV{HOME} ${WORK_DIR}/home${step})
  set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home${step}/.config)
  set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home${step}/Documents)
  if(DEFINED SETTINGS)
    # The user agrees to the settings file the project names.
    execute_process(COMMAND ${DRIVER} settings-allow ${SETTINGS} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "settings-allow ${SETTINGS} failed (${result})")
    endif()
  endif()
  execute_process(COMMAND ${DRIVER} draw ${INPUT} ${WORK_DIR}/${step}.dxf ${LANGUAGE} RESULT_VARIABLE result
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "draw of ${INPUT} failed (${result}): ${errors}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1.dxf ${WORK_DIR}/2.dxf RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "two drawings of ${INPUT} differ")
endif()
string(REPLACE "|" ";" texts "${TEXTS}")
execute_process(COMMAND ${PYTHON} ${CHECK} ${WORK_DIR}/1.dxf ${texts}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ezdxf rejects the drawing of ${INPUT}:\n${output}${errors}")
endif()
message(STATUS "${output}")
if(DEFINED BROKEN)
  string(REPLACE "|" ";" broken "${BROKEN}")
  list(POP_FRONT broken from to)
  file(READ ${INPUT} project)
  string(REPLACE "${from}" "${to}" project "${project}")
  file(WRITE ${WORK_DIR}/broken.zen "${project}")
  set(ENV{HOME} ${WORK_DIR}/home3)
  set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home3/.config)
  set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home3/Documents)
  if(DEFINED SETTINGS)
    execute_process(COMMAND ${DRIVER} settings-allow ${SETTINGS})
  endif()
  execute_process(COMMAND ${DRIVER} draw ${WORK_DIR}/broken.zen ${WORK_DIR}/1.dxf RESULT_VARIABLE result
                  ERROR_VARIABLE errors)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1.dxf ${WORK_DIR}/2.dxf RESULT_VARIABLE differ)
  if(result EQUAL 0 OR NOT differ EQUAL 0)
    message(FATAL_ERROR "drawing the broken copy: status ${result}, drawing changed: ${differ}, message \"${errors}\"")
  endif()
  foreach(text ${broken})
    string(FIND "${errors}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the message of the broken copy does not name \"${text}\": ${errors}")
    endif()
  endforeach()
  message(STATUS "broken copy refused: ${errors}")
endif()
file(WRITE ${WORK_DIR}/kept.dxf "kept")
execute_process(COMMAND ${DRIVER} draw ${WORK_DIR}/missing.zen ${WORK_DIR}/kept.dxf RESULT_VARIABLE result
                ERROR_VARIABLE errors)
file(READ ${WORK_DIR}/kept.dxf kept)
if(result EQUAL 0 OR NOT kept STREQUAL "kept" OR errors STREQUAL "")
  message(FATAL_ERROR "drawing a missing project: status ${result}, output \"${kept}\", message \"${errors}\"")
endif()
