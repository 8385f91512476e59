# The installation: `cmake --install` of BUILD into a temporary root (DESTDIR)
# under the prefix /usr; the installed driver and program find their data in
# share/zentaril from a fresh home; the desktop entry and the file types are
# valid, and with both installed into an XDG data folder of the test a ".zen"
# file is a Zentaril project that the entry opens. EXAMPLE is a project, WORK_DIR
# is made anew.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home)
set(root ${WORK_DIR}/root)
set(ENV{DESTDIR} ${root})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
unset(ENV{DESTDIR})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installation failed (${result}):\n${out}${err}")
endif()
set(usr ${root}/usr)
foreach(file bin/zentaril bin/zen-driver share/zentaril/lang/polski.lng share/zentaril/lang/english.lng
             share/zentaril/tanks.ini share/zentaril/config/templates/metryka.zem
             share/zentaril/config/objects/studzienki/studnia-betonowa-dn1000.zeo
             share/applications/zentaril.desktop share/mime/packages/zentaril.xml
             share/icons/hicolor/scalable/apps/zentaril.svg)
  if(NOT EXISTS ${usr}/${file})
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()

# A fresh home of its own for each program.
set(ENV{HOME} ${WORK_DIR}/home)
unset(ENV{XDG_CONFIG_HOME})
set(ENV{LC_ALL} C)
configure_file(${EXAMPLE} ${WORK_DIR}/example.zen COPYONLY)
execute_process(COMMAND ${usr}/bin/zen-driver open ${WORK_DIR}/example.zen RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "S6")
  message(FATAL_ERROR "the installed driver did not open the example (${result}):\n${out}${err}")
endif()
execute_process(COMMAND ${usr}/bin/zen-driver library RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "\nsump\tstudnia betonowa DN1000\t${WORK_DIR}/home/.config/zentaril/objects/")
  message(FATAL_ERROR "the installed driver found no shipped library (${result}):\n${out}${err}")
endif()

file(REMOVE_RECURSE ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${WORK_DIR}/home)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{LANGUAGE} en)
execute_process(COMMAND ${TIMEOUT} 4 ${usr}/bin/zentaril ${WORK_DIR}/example.zen RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
# 124: still running when the time was up, as a started program is.
if(NOT result EQUAL 124)
  message(FATAL_ERROR "the installed program did not keep running (${result}):\n${out}${err}")
endif()
foreach(file objects/studzienki/studnia-betonowa-dn1000.zeo templates/metryka.zem catalog.rms)
  if(NOT EXISTS ${WORK_DIR}/home/.config/zentaril/${file})
    message(FATAL_ERROR "the installed program did not seed ${file} from its data")
  endif()
endforeach()

# The desktop entry and the file types.
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${usr}/share/applications/zentaril.desktop RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate refuses the entry (${result}):\n${out}${err}")
endif()
execute_process(COMMAND ${XMLLINT} --noout ${usr}/share/mime/packages/zentaril.xml RESULT_VARIABLE result
                ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xmllint cannot read the file types (${result}):\n${err}")
endif()
set(xdg ${WORK_DIR}/xdg)
file(COPY ${usr}/share/mime/packages DESTINATION ${xdg}/mime)
file(COPY ${usr}/share/applications DESTINATION ${xdg})
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${xdg}/mime RESULT_VARIABLE r1 ERROR_VARIABLE e1)
execute_process(COMMAND ${UPDATE_DESKTOP_DATABASE} ${xdg}/applications RESULT_VARIABLE r2 ERROR_VARIABLE e2)
if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0)
  message(FATAL_ERROR "the databases were not made: ${e1}${e2}")
endif()
# The file type is asked of GIO (as a GNOME desktop does), which reads the
# shared MIME database; the default application of the XDG folders.
set(ENV{XDG_DATA_HOME} ${xdg})
set(ENV{XDG_DATA_DIRS} ${xdg}:/usr/share)
set(ENV{XDG_CURRENT_DESKTOP} GNOME)
foreach(query "filetype;${WORK_DIR}/example.zen;application/x-zentaril-project"
              "default;application/x-zentaril-project;zentaril.desktop")
  list(GET query 0 what)
  list(GET query 1 argument)
  list(GET query 2 expected)
  execute_process(COMMAND ${XDG_MIME} query ${what} ${argument} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "xdg-mime query ${what} ${argument} gave \"${out}\", not ${expected} (${result}): ${err}")
  endif()
endforeach()
