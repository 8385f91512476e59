# A first start in an empty home: the configuration folder is made from the
# shipped data, and every main road works with what was shipped. Through the
# driver: the object library lists its kinds; the first manhole it lists goes
# on a node of a new project; each example gets a priced estimate from the
# seeded calculation scheme, position library and catalogue with no missing
# position; every shipped document template fills every tag.
#   DRIVER, DATA (the shipped data/), EXAMPLES, PROJECT (a new project),
#   WORK_DIR (made anew)
include(${CMAKE_CURRENT_LIST_DIR}/fresh_home_common.cmake)

# The library, by kind.
run(${DRIVER} library)
set(library "${out}")
if(NOT library MATCHES "configuration\t([^\n]*)\n")
  message(FATAL_ERROR "no configuration folder in:\n${library}")
endif()
set(config "${CMAKE_MATCH_1}")
if(NOT config STREQUAL "${WORK_DIR}/home/.config/zentaril/")
  message(FATAL_ERROR "the configuration folder is ${config}, not in the fresh home")
endif()
foreach(kind sump osadnik pipe)
  if(NOT library MATCHES "\n${kind}\t")
    message(FATAL_ERROR "the library lists no \"${kind}\" object:\n${library}")
  endif()
endforeach()
foreach(file calculation_scheme.ini knrw.ini catalog.rms templates/metryka.zem)
  if(NOT EXISTS ${config}${file})
    message(FATAL_ERROR "${file} was not seeded into ${config}")
  endif()
endforeach()

# The first manhole on the first node of a new project.
string(REGEX MATCH "\nsump\t[^\t]*\t([^\n]*)" manhole "${library}")
set(manhole "${CMAKE_MATCH_1}")
configure_file(${PROJECT} ${WORK_DIR}/new.zen COPYONLY)
run(${DRIVER} insert ${WORK_DIR}/new.zen 1 ${manhole} ${WORK_DIR}/new-out.zen)
run(${DRIVER} open ${WORK_DIR}/new-out.zen)
if(NOT out MATCHES "sump")
  message(FATAL_ERROR "the manhole ${manhole} is not on the node:\n${out}")
endif()

# A priced estimate of each example, every position found.
file(GLOB examples ${EXAMPLES}/*.zen)
foreach(example ${examples})
  get_filename_component(name ${example} NAME)
  configure_file(${example} ${WORK_DIR}/${name} COPYONLY)
  run(${DRIVER} estimate-make ${WORK_DIR}/${name} ${config}calculation_scheme.ini ${config}knrw.ini
      ${config}catalog.rms)
  if(out MATCHES "\nwarning" OR err MATCHES "." OR NOT out MATCHES "^estimate 1: netto [1-9]")
    message(FATAL_ERROR "the estimate of ${name} is not whole:\n${out}${err}")
  endif()
  # Labour, materials and equipment carry the catalogue's prices: the seeded
  # settings leave the one job rate off.
  if(out MATCHES "\n *[rms] [^\n]* price 0\\.00\n")
    message(FATAL_ERROR "an item of the estimate of ${name} has no price:\n${out}")
  endif()
endforeach()

# Every shipped document template, from the sewer example, with no tag left.
file(GLOB templates ${config}templates/*.wzr)
foreach(template ${templates})
  get_filename_component(name ${template} NAME_WE)
  run(${DRIVER} doc ${WORK_DIR}/kanalizacja-ul-lesna.zen ${template} ${WORK_DIR}/doc-${name})
  string(STRIP "${out}" document)
  file(READ ${document} text)
  if(text MATCHES "@_")
    message(FATAL_ERROR "the document of ${name} keeps a tag:\n${text}")
  endif()
endforeach()
