# The estimate of a project holding every object and pipe system of the object
# library a first start seeds (PYTHON runs MAKE_PROJECT over it: every object
# on a middle node and on the last node of a profile of each pipe system), made
# with the seeded settings, calculation scheme, position library and catalogue:
# every object gives a row of the bill of materials on both nodes, every
# position is in the library and priced, labour, materials and equipment carry
# prices, nothing is left out with a warning, and the estimate carries VAT. The
# examples' estimates are whole and priced the same way, the water main's
# reservoir among them.
#   DRIVER, PYTHON, MAKE_PROJECT, EXAMPLES, WORK_DIR (made anew)
include(${CMAKE_CURRENT_LIST_DIR}/fresh_home_common.cmake)

# An estimate printed by the driver: no warning, no position and no item
# (labour, material or equipment) at 0.00, VAT carried.
function(check_estimate name text)
  if(text MATCHES "\nwarning[^\n]*")
    message(FATAL_ERROR "${name}: ${CMAKE_MATCH_0}\n(${WORK_DIR}/estimate.txt)")
  endif()
  if(text MATCHES "\n *position [^\n]* netto 0\\.00[^\n]*")
    message(FATAL_ERROR "${name}: a position has no price: ${CMAKE_MATCH_0}")
  endif()
  if(text MATCHES "\n *[rms] [^\n]* price 0\\.00")
    message(FATAL_ERROR "${name}: an item has no price: ${CMAKE_MATCH_0}")
  endif()
  if(NOT text MATCHES "^estimate 1: netto [1-9][0-9.]* vat [1-9]")
    message(FATAL_ERROR "${name}: the estimate carries no VAT:\n${text}")
  endif()
endfunction()

run(${DRIVER} library)
if(NOT out MATCHES "configuration\t([^\n]*)\n")
  message(FATAL_ERROR "no configuration folder in:\n${out}")
endif()
set(config "${CMAKE_MATCH_1}")
run(${PYTHON} ${MAKE_PROJECT} ${config}objects ${WORK_DIR}/all.zen ${DRIVER})
message(STATUS "${out}")

# Every object profile "Sn-Om" lists its object on the middle node (-2) and on
# the last node (-3): a row that is neither pipe nor bulk material naming the
# node, or counting both (rows of tanks keep the first node's name).
run(${DRIVER} bom ${WORK_DIR}/all.zen)
file(WRITE ${WORK_DIR}/bom.txt "${out}")
string(REGEX MATCHALL "profile [0-9]+ S[0-9]+-O[0-9]+\n([^p][^\n]*\n)*" blocks "${out}")
list(LENGTH blocks count)
if(count LESS 100)
  message(FATAL_ERROR "only ${count} object profiles in the bill of materials (${WORK_DIR}/bom.txt)")
endif()
foreach(block ${blocks})
  string(REGEX MATCH "S[0-9]+-O[0-9]+" name "${block}")
  foreach(node 2 3)
    if(NOT block MATCHES "\\| [^rx\n] \\|[^\n]* ${name}-${node}( |\n)"
       AND NOT block MATCHES "\\| [0-9]+ \\| 90 \\| 2 \\| [^|]* \\| [^rx\n] \\| ?${name}-2\n")
      message(FATAL_ERROR "the object of ${name} on node ${node} is not in the bill of materials:\n${block}")
    endif()
  endforeach()
endforeach()

run(${DRIVER} estimate-make ${WORK_DIR}/all.zen ${config}calculation_scheme.ini ${config}knrw.ini ${config}catalog.rms)
file(WRITE ${WORK_DIR}/estimate.txt "${out}")
check_estimate("every starter object" "${out}")

# The examples, as a fresh installation estimates them.
file(GLOB examples ${EXAMPLES}/*.zen)
foreach(example ${examples})
  get_filename_component(name ${example} NAME)
  configure_file(${example} ${WORK_DIR}/${name} COPYONLY)
  run(${DRIVER} estimate-make ${WORK_DIR}/${name} ${config}calculation_scheme.ini ${config}knrw.ini
      ${config}catalog.rms)
  file(WRITE ${WORK_DIR}/estimate-${name}.txt "${out}")
  check_estimate(${name} "${out}")
  if(name STREQUAL "wodociag-dwa-profile.zen" AND NOT out MATCHES "\n *position [^\n]*\\[Zbiornik wodny\\][^\n]* x 1 ")
    message(FATAL_ERROR "the water main's reservoir is not in its estimate:\n${out}")
  endif()
endforeach()
