# A driver save while another program holds the project's save lock beside
# it (the system's flock tool holds it for the driver's whole run): the driver
# waits its bounded time, then refuses with the reason and a non-zero exit, and
# the project stays as it was.
#   DRIVER, INPUT (a project of two profiles), WORK_DIR (made anew)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home)
file(COPY_FILE ${INPUT} ${WORK_DIR}/r.zen)
file(READ ${WORK_DIR}/r.zen before HEX)
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{XDG_DOCUMENTS_DIR} ${WORK_DIR}/home/Documents)
set(ENV{LC_ALL} C)
execute_process(COMMAND flock ${WORK_DIR}/.~r.zen.lock ${DRIVER} reverse r.zen 0 r.zen
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the save under another's lock was not refused:\n${out}${err}")
endif()
if(NOT err MATCHES "zapisuje teraz inne okno programu")
  message(FATAL_ERROR "the refusal does not say why:\n${err}")
endif()
file(READ ${WORK_DIR}/r.zen after HEX)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the project was written under another's lock")
endif()
