# Three drivers draw three projects at once with one home folder, ROUNDS times
# over: each output must be the very drawing its project gives when drawn
# alone, never another's, and no run leaves its drawing file behind. INPUT_A
# and INPUT_B are projects; the third run draws the plan schematic of INPUT_A.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/input)
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home/Documents)
# Each run opens its own copy: opening leaves a safety copy beside the file.
configure_file(${INPUT_A} ${WORK_DIR}/input/0.zen COPYONLY)
configure_file(${INPUT_B} ${WORK_DIR}/input/1.zen COPYONLY)
configure_file(${INPUT_A} ${WORK_DIR}/input/2.zen COPYONLY)
set(view0)
set(view1)
set(view2 --view schematic)

set(commands)
foreach(n 0 1 2)
  execute_process(COMMAND ${DRIVER} draw ${view${n}} ${WORK_DIR}/input/${n}.zen ${WORK_DIR}/alone${n}.dxf
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "drawing ${n} alone failed (${rc}): ${err}")
  endif()
  file(SHA256 ${WORK_DIR}/alone${n}.dxf alone${n})
  list(APPEND commands COMMAND ${DRIVER} draw ${view${n}} ${WORK_DIR}/input/${n}.zen ${WORK_DIR}/at_once${n}.dxf)
endforeach()
if("${alone0}" STREQUAL "${alone1}" OR "${alone0}" STREQUAL "${alone2}" OR "${alone1}" STREQUAL "${alone2}")
  message(FATAL_ERROR "the three drawings made alone are not three different drawings")
endif()

foreach(round RANGE 1 ${ROUNDS})
  # One line of processes: the three run at the same time.
  execute_process(${commands} RESULTS_VARIABLE rcs ERROR_VARIABLE err)
  if(NOT "${rcs}" STREQUAL "0;0;0")
    message(FATAL_ERROR "round ${round}: the runs ended ${rcs}: ${err}")
  endif()
  foreach(n 0 1 2)
    file(SHA256 ${WORK_DIR}/at_once${n}.dxf sum)
    if(NOT "${sum}" STREQUAL "${alone${n}}")
      message(FATAL_ERROR "round ${round}: drawing ${n} made with the others is not its own drawing")
    endif()
  endforeach()
endforeach()
file(GLOB_RECURSE left ${WORK_DIR}/home/rysunek*.dxf)
if(left)
  message(FATAL_ERROR "the runs left their drawing files behind: ${left}")
endif()
