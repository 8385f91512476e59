# Exports every project of PROJECTS (a ;-separated list) as an EPANET file
# through the driver, as the main window's "Eksportuj..." does, and has the
# EPANET engine solve every file written, with the files of EXTRA. A project
# the export refuses must have been refused for a reason the engine would
# give too: no water network, or a water network without a reservoir.
#   cmake -DDRIVER=... -DNODE=... -DSOLVER=epanet_solve.mjs -DMODULES=DIR
#         -DPROJECTS=a.zen;b.zen -DEXTRA=c.inp -DWORK_DIR=... -P epanet_solve_exports.cmake
if(NOT EXISTS ${MODULES}/node_modules/epanet-js)
  # The test's SKIP_REGULAR_EXPRESSION counts this as skipped.
  message(STATUS "epanet-js is not installed under ${MODULES}: run scripts/setup.sh test")
  return()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(files ${EXTRA})
foreach(project ${PROJECTS})
  get_filename_component(name ${project} NAME_WE)
  # Opening may leave a safety copy beside the project: it is opened from a copy.
  file(COPY ${project} DESTINATION ${WORK_DIR})
  get_filename_component(copy ${WORK_DIR}/${name}.zen ABSOLUTE)
  set(out ${WORK_DIR}/${name}.inp)
  execute_process(COMMAND ${DRIVER} export epanet ${copy} ${out}
                  OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE result)
  if(result EQUAL 0)
    list(APPEND files ${out})
  elseif(said MATCHES "zbiornikW" OR said MATCHES "wodociągowej nie ma węzłów")
    string(STRIP "${said}" said)
    message(STATUS "${name}: not exported: ${said}")
  else()
    message(FATAL_ERROR "${name}: the export failed (${result}): ${said}")
  endif()
endforeach()
if(NOT files)
  message(FATAL_ERROR "no EPANET file to solve")
endif()
execute_process(COMMAND ${NODE} ${SOLVER} ${MODULES} ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the EPANET engine refused a file (${result})")
endif()
