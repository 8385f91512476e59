# Draws the project INPUT with DRIVER in every view and compares each drawing
# byte for byte with the expected files of NAME in EXPECTED_DIR:
#   NAME.profile.dxf, NAME.schematic.dxf,
#   NAME.cross-section.N.dxf for N below the number of cross-sections the file
#   holds, NAME.manhole.N.dxf for every project manhole N.
# A view that the driver refuses is expected as NAME.VIEW[.N].failed (empty).
# The drawings are made from a copy of the project named "project.zen" in
# WORK_DIR, in a fresh home folder each, under LC_ALL=C.UTF-8, so that they
# depend on nothing but the project and the program.
#
# With REGENERATE=ON the expected files of NAME are written anew from what the
# driver draws instead of being compared: the target "regenerate-drawings"
# does so for every project (cmake --build build --target regenerate-drawings).
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/input ${WORK_DIR}/out)
file(READ ${INPUT} text)
configure_file(${INPUT} ${WORK_DIR}/input/project.zen COPYONLY)
set(ENV{LC_ALL} C.UTF-8)

# The numbers of cross-sections and manholes the file holds.
string(REGEX MATCHALL "\npr[0-9]+=" sections "\n${text}")
string(REGEX MATCHALL "\nm_st[0-9]+=" manholes "\n${text}")
list(LENGTH sections sections)
list(LENGTH manholes manholes)

set(views profile - schematic -)
foreach(kind_count "cross-section;${sections}" "manhole;${manholes}")
  list(GET kind_count 0 kind)
  list(GET kind_count 1 count)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(n RANGE ${last})
      list(APPEND views ${kind} ${n})
    endforeach()
  endif()
endforeach()

set(step 0)
set(made)
while(views)
  list(POP_FRONT views view index)
  math(EXPR step "${step} + 1")
  set(ENV{HOME} ${WORK_DIR}/home${step})
  set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home${step}/.config)
  set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home${step}/Documents)
  set(file ${NAME}.${view})
  set(arguments --view ${view})
  if(NOT index STREQUAL "-")
    set(file ${file}.${index})
    list(APPEND arguments --index ${index})
  endif()
  execute_process(COMMAND ${DRIVER} draw ${arguments} project.zen ${WORK_DIR}/out/${file}.dxf
                  WORKING_DIRECTORY ${WORK_DIR}/input RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    list(APPEND made ${file}.dxf)
  else()
    file(REMOVE ${WORK_DIR}/out/${file}.dxf)
    file(WRITE ${WORK_DIR}/out/${file}.failed "")
    list(APPEND made ${file}.failed)
  endif()
endwhile()

file(GLOB expected RELATIVE ${EXPECTED_DIR} ${EXPECTED_DIR}/${NAME}.*)
if(REGENERATE)
  foreach(f ${expected})
    file(REMOVE ${EXPECTED_DIR}/${f})
  endforeach()
  foreach(f ${made})
    configure_file(${WORK_DIR}/out/${f} ${EXPECTED_DIR}/${f} COPYONLY)
  endforeach()
  list(LENGTH made n)
  message(STATUS "${NAME}: ${n} expected drawings written")
  return()
endif()

set(faults)
foreach(f ${made})
  if(NOT EXISTS ${EXPECTED_DIR}/${f})
    list(APPEND faults "${f}: drawn, but no expected file")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/out/${f} ${EXPECTED_DIR}/${f}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    list(APPEND faults "${f}: differs (made: ${WORK_DIR}/out/${f})")
  endif()
endforeach()
foreach(f ${expected})
  list(FIND made ${f} at)
  if(at EQUAL -1)
    list(APPEND faults "${f}: expected, but not drawn")
  endif()
endforeach()
if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "the drawings of ${INPUT} changed:\n  ${faults}\n"
                      "If the change is meant, regenerate: cmake --build <build> --target regenerate-drawings")
endif()
list(LENGTH made n)
message(STATUS "${NAME}: ${n} drawings as expected")
