# Recalculates the project INPUT with DRIVER in a home folder of its own and
# checks the saved profile's node names and design terrain: with AUTOFILL off
# (the project's own settings turn off naming and design terrain) they stay
# empty; with AUTOFILL on the unnamed nodes get names and the design terrain
# takes the existing terrain.
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)
set(ENV{LC_ALL} "pl_PL.UTF-8")
execute_process(COMMAND ${DRIVER} recalc ${INPUT} ${WORK_DIR}/out.zen RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "recalc of ${INPUT} failed (${result}): ${errors}")
endif()
file(STRINGS ${WORK_DIR}/out.zen names REGEX "^wez=")
file(STRINGS ${WORK_DIR}/out.zen terrain REGEX "^terp=")
list(GET names 0 names)
list(GET terrain 0 terrain)
if(AUTOFILL)
  set(expected_names "wez=s1¤s2¤s3¤s4¤s5¤s6¤")
  set(expected_terrain "terp=112,4/112,4¤112,15/112,15¤111,8/111,8¤111,62/111,62¤111,3/111,3¤110,95/110,95¤")
else()
  set(expected_names "wez=¤¤¤¤¤¤")
  set(expected_terrain "terp=0/0¤0/0¤0/0¤0/0¤0/0¤0/0¤")
endif()
if(NOT names STREQUAL expected_names)
  message(FATAL_ERROR "node names after recalc: ${names}, expected ${expected_names}")
endif()
if(NOT terrain STREQUAL expected_terrain)
  message(FATAL_ERROR "design terrain after recalc: ${terrain}, expected ${expected_terrain}")
endif()
