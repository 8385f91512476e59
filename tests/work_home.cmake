# A test's working folder made anew under WORK_DIR, with INPUT copied into it
# and a home of its own there for the driver's settings and documents.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/input_copy.cmake)
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home/Documents)
