# The driver's route import, by MODE:
#   z        import-dxf --z ${Z} of DXF's layer LAYER; the dump of the project
#            opened again matches each regular expression of the list MATCH;
#            a column the import cannot fill is refused as a wrong call
#   refused  import-dxf of DXF's layer LAYER fails with a message matching
#            MESSAGE and writes no OUT
#   chain    a chain of SEGMENTS LINEs half a unit long (so that the inverts
#            its recalculation gives stay in their column) written to WORK_DIR:
#            more nodes than a profile may have is refused with MESSAGE and
#            writes nothing; else
#            the project is written and opens again with one profile of every node
#   routes   ROUTES separate LINEs written to WORK_DIR, more than a project's
#            profiles: the import is told that routes were left out, keeps the
#            first ones as the window does and saves them; the file opens again,
#            and a profile more is refused
#   range    LINEs at 1e15, of length 1e300 and of a section of 9e11 beside two
#            that fit: the import names each left out as MATCH says, ends with
#            1 and saves the two, which open and draw
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{LC_ALL} C)
set(OUT ${WORK_DIR}/out.zen)

if(MODE STREQUAL "chain")
  set(DXF ${WORK_DIR}/chain.dxf)
  set(LAYER trasa)
  execute_process(COMMAND ${PYTHON} -c "
import sys
n = int(sys.argv[1])
with open(sys.argv[2], 'w') as f:
    f.write('0\\nSECTION\\n2\\nTABLES\\n0\\nTABLE\\n2\\nLAYER\\n0\\nLAYER\\n2\\ntrasa\\n0\\nENDTAB\\n0\\nENDSEC\\n')
    f.write('0\\nSECTION\\n2\\nENTITIES\\n')
    for i in range(n):
        f.write('0\\nLINE\\n8\\ntrasa\\n10\\n%g\\n20\\n0\\n30\\n0\\n11\\n%g\\n21\\n0\\n31\\n0\\n' % (i / 2, (i + 1) / 2))
    f.write('0\\nENDSEC\\n0\\nEOF\\n')
" ${SEGMENTS} ${DXF} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the chain could not be written")
  endif()
  if(DEFINED MESSAGE)
    set(MODE refused)
  endif()
endif()

if(MODE STREQUAL "routes")
  set(DXF ${WORK_DIR}/routes.dxf)
  execute_process(COMMAND ${PYTHON} -c "
import sys
n = int(sys.argv[1])
with open(sys.argv[2], 'w') as f:
    f.write('0\\nSECTION\\n2\\nTABLES\\n0\\nTABLE\\n2\\nLAYER\\n0\\nLAYER\\n2\\ntrasa\\n0\\nENDTAB\\n0\\nENDSEC\\n')
    f.write('0\\nSECTION\\n2\\nENTITIES\\n')
    for i in range(n):
        f.write('0\\nLINE\\n8\\ntrasa\\n10\\n0\\n20\\n%d\\n30\\n0\\n11\\n5\\n21\\n%d\\n31\\n0\\n' % (10 * i, 10 * i))
    f.write('0\\nENDSEC\\n0\\nEOF\\n')
" ${ROUTES} ${DXF} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the routes could not be written")
  endif()
  # The routes left out make the command end with 1, after it saved what it kept.
  execute_process(COMMAND ${DRIVER} import-dxf ${DXF} trasa ${OUT} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 1 OR NOT errors MATCHES "${MESSAGE}")
    message(FATAL_ERROR "import-dxf of ${ROUTES} routes did not save what it kept with a word and 1 (${result}): ${errors}")
  endif()
  execute_process(COMMAND ${DRIVER} open ${OUT} OUTPUT_VARIABLE dump RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT dump MATCHES "\nprofile ${PROFILES} " OR dump MATCHES "\nprofile 255 ")
    string(SUBSTRING "${dump}" 0 200 head)
    message(FATAL_ERROR "the saved project does not open again with its profiles (${result}): ${errors}${head}")
  endif()
  # A profile more is refused at the limit: said, with the word that nothing was saved.
  execute_process(COMMAND ${DRIVER} insert-profiles ${OUT} 0 ${OUT} ${WORK_DIR}/more.zen RESULT_VARIABLE result
                  ERROR_VARIABLE errors)
  if(result EQUAL 0 OR EXISTS ${WORK_DIR}/more.zen OR NOT errors MATCHES "\\[255\\]"
     OR NOT errors MATCHES "Nie zapisano pliku ${WORK_DIR}/more.zen")
    message(FATAL_ERROR "insert-profiles past the limit did not say it saved nothing (${result}): ${errors}")
  endif()
elseif(MODE STREQUAL "range")
  # Routes whose values no column can hold are left out, each named with its
  # value; the others are saved, and the project opens and draws.
  set(DXF ${WORK_DIR}/range.dxf)
  file(WRITE ${DXF} "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\ntrasa\n0\nENDTAB\n0\nENDSEC\n"
       "0\nSECTION\n2\nENTITIES\n"
       "0\nLINE\n8\ntrasa\n10\n0\n20\n0\n30\n0\n11\n50\n21\n0\n31\n0\n"
       "0\nLINE\n8\ntrasa\n10\n1e15\n20\n100\n30\n0\n11\n1e15\n21\n200\n31\n0\n"
       "0\nLINE\n8\ntrasa\n10\n-5e299\n20\n300\n30\n0\n11\n5e299\n21\n300\n31\n0\n"
       "0\nLINE\n8\ntrasa\n10\n0\n20\n400\n30\n0\n11\n900000000000\n21\n400\n31\n0\n"
       "0\nLINE\n8\ntrasa\n10\n0\n20\n500\n30\n0\n11\n0\n21\n560\n31\n0\n"
       "0\nENDSEC\n0\nEOF\n")
  execute_process(COMMAND ${DRIVER} import-dxf ${DXF} trasa ${OUT} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "import-dxf of routes out of range did not end with 1 (${result}): ${errors}")
  endif()
  foreach(match ${MATCH})
    if(NOT errors MATCHES "${match}")
      message(FATAL_ERROR "the import does not say \"${match}\": ${errors}")
    endif()
  endforeach()
  execute_process(COMMAND ${DRIVER} open ${OUT} OUTPUT_VARIABLE dump RESULT_VARIABLE result ERROR_VARIABLE errors)
  string(REGEX MATCHALL "\nprofile [0-9]+ " profiles "\n${dump}")
  list(LENGTH profiles count)
  if(NOT result EQUAL 0 OR NOT count EQUAL 2)
    message(FATAL_ERROR "the saved project does not open again with the two routes that fit (${result}): ${errors}${dump}")
  endif()
  execute_process(COMMAND ${DRIVER} draw ${OUT} ${WORK_DIR}/out.dxf RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK_DIR}/out.dxf)
    message(FATAL_ERROR "the imported routes do not draw (${result}): ${errors}")
  endif()
elseif(MODE STREQUAL "z")
  execute_process(COMMAND ${DRIVER} import-dxf --z ${Z} ${DXF} ${LAYER} ${OUT} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "import-dxf --z ${Z} failed (${result}): ${errors}")
  endif()
  execute_process(COMMAND ${DRIVER} open ${OUT} OUTPUT_VARIABLE dump RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "open failed (${result}): ${errors}")
  endif()
  foreach(match ${MATCH})
    if(NOT dump MATCHES "${match}")
      message(FATAL_ERROR "the project does not match \"${match}\":\n${dump}")
    endif()
  endforeach()
  execute_process(COMMAND ${DRIVER} import-dxf --z zag ${DXF} ${LAYER} ${WORK_DIR}/zag.zen RESULT_VARIABLE result
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 2 OR EXISTS ${WORK_DIR}/zag.zen OR NOT errors MATCHES "--z takes ter, terp, dno, lin or lin2")
    message(FATAL_ERROR "--z zag was not refused (${result}): ${errors}")
  endif()
elseif(MODE STREQUAL "refused")
  execute_process(COMMAND ${DRIVER} import-dxf ${DXF} ${LAYER} ${OUT} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result EQUAL 0 OR EXISTS ${OUT})
    message(FATAL_ERROR "import-dxf of ${DXF} was not refused (${result}): ${errors}")
  endif()
  if(NOT errors MATCHES "${MESSAGE}")
    message(FATAL_ERROR "the refusal does not say \"${MESSAGE}\": ${errors}")
  endif()
elseif(MODE STREQUAL "chain")
  execute_process(COMMAND ${DRIVER} import-dxf ${DXF} ${LAYER} ${OUT} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "import-dxf of ${SEGMENTS} segments failed (${result}): ${errors}")
  endif()
  execute_process(COMMAND ${DRIVER} open ${OUT} OUTPUT_VARIABLE dump RESULT_VARIABLE result ERROR_VARIABLE errors)
  math(EXPR nodes "${SEGMENTS} + 1")
  if(NOT result EQUAL 0 OR NOT dump MATCHES "^profile 0 id=1 name=profil1 type=i nodes=${nodes}\n")
    string(SUBSTRING "${dump}" 0 200 head)
    message(FATAL_ERROR "the saved project does not open again with ${nodes} nodes (${result}): ${errors}${head}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
