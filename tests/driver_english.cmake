# With English chosen in the user's settings, every command speaks English,
# those that work in a home of their own included, and gives its reasons:
# import-dxf of a layer the file lacks, insert on a node the project lacks,
# insert-profiles of a damaged source (which tells each damaged line, as
# opening it does), dxf-info of a folder and of a file its user may not read.
#   DRIVER, DXF, INPUT (a project), OBJECT, DAMAGED, WORK_DIR
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)
set(PROJECT ${INPUT})
# Opening a project leaves a safety copy beside it: the source tree's stay untouched.
file(COPY ${DAMAGED} DESTINATION ${WORK_DIR}/input)
get_filename_component(damaged_name ${DAMAGED} NAME)
set(DAMAGED ${WORK_DIR}/input/${damaged_name})
set(ENV{LC_ALL} C)
file(WRITE ${WORK_DIR}/home/.config/zentaril/zentaril.ini "[inne]\r\nlang=0\r\n")
file(MAKE_DIRECTORY ${WORK_DIR}/folder.dxf)
file(WRITE ${WORK_DIR}/closed.dxf "0\nEOF\n")
file(CHMOD ${WORK_DIR}/closed.dxf PERMISSIONS OWNER_READ OWNER_WRITE)

function(expect result message)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE output ERROR_VARIABLE errors
                  WORKING_DIRECTORY ${WORK_DIR})
  string(REPLACE ";" " " shown "${ARGN}")
  if(NOT got EQUAL result)
    message(FATAL_ERROR "${shown} ended with ${got}, not ${result}:\n${output}${errors}")
  endif()
  if(NOT errors MATCHES "${message}")
    message(FATAL_ERROR "${shown} does not say \"${message}\":\n${errors}")
  endif()
  if(errors MATCHES "Nie |nie ma|Plik |W pliku|Przyczyna")
    message(FATAL_ERROR "${shown} speaks Polish:\n${errors}")
  endif()
endfunction()

expect(1 "The file [^\n]*chained_lines.dxf has no layer nowhere\\."
       ${DRIVER} import-dxf ${DXF} nowhere ${WORK_DIR}/routes.zen)
expect(1 "The project has no node X9\\.\nzen-driver: The file [^\n]*inserted.zen was not saved\\."
       ${DRIVER} insert ${PROJECT} X9 ${OBJECT} ${WORK_DIR}/inserted.zen)
expect(0 "Wrong data format in the file [^\n]*insert_damaged.zen\\. These values were taken as 0:\nline [0-9]+: \"abc\""
       ${DRIVER} insert-profiles ${DAMAGED} 0 ${PROJECT} ${WORK_DIR}/profiles.zen)
expect(0 "In the file [^\n]*insert_damaged.zen these values are wrong\\. Their defaults were taken:\nline [0-9]+: \"rzedna=258\"\nline [0-9]+: \"stala=abc\""
       ${DRIVER} insert-profiles ${DAMAGED} 0 ${PROJECT} ${WORK_DIR}/profiles.zen)
expect(1 "Cannot read the file: [^\n]*folder.dxf\nReason: a folder stands there, not a file\\."
       ${DRIVER} dxf-info ${WORK_DIR}/folder.dxf)
# A file its user may not read: as root, read by an account without the right.
find_program(SETPRIV setpriv)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0" AND SETPRIV)
  expect(1 "Cannot read the file: [^\n]*closed.dxf\nReason: no permission to read it\\."
         ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups ${DRIVER} dxf-info ${WORK_DIR}/closed.dxf)
elseif(NOT uid STREQUAL "0")
  file(CHMOD ${WORK_DIR}/closed.dxf PERMISSIONS OWNER_WRITE)
  expect(1 "Cannot read the file: [^\n]*closed.dxf\nReason: no permission to read it\\."
         ${DRIVER} dxf-info ${WORK_DIR}/closed.dxf)
endif()
