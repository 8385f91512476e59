# Opens the project INPUT with DRIVER and saves it under locales of both decimal
# separators: under a Polish locale the file written is INPUT byte for byte;
# under another its reals take "."; that file saved again under a Polish locale
# gives INPUT back. LC_ALL comes before LC_NUMERIC, which comes before LANG.
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)

function(resave from to lc_all lc_numeric lang)
  set(ENV{LC_ALL} "${lc_all}")
  set(ENV{LC_NUMERIC} "${lc_numeric}")
  set(ENV{LANG} "${lang}")
  execute_process(COMMAND ${DRIVER} resave ${from} ${to} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "resave of ${from} (LC_ALL=${lc_all} LC_NUMERIC=${lc_numeric} LANG=${lang}) failed: ${errors}")
  endif()
endfunction()

function(expect_same a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${a} differs from ${b}")
  endif()
endfunction()

resave(${INPUT} ${WORK_DIR}/polish.zen "pl_PL.UTF-8" "" "C")
expect_same(${WORK_DIR}/polish.zen ${INPUT})

# LC_NUMERIC before LANG: reals with ".".
resave(${INPUT} ${WORK_DIR}/point.zen "" "C.UTF-8" "pl_PL.UTF-8")
file(STRINGS ${WORK_DIR}/point.zen terrain REGEX "^ter=")
if(NOT terrain OR terrain MATCHES "[0-9],[0-9]" OR NOT terrain MATCHES "[0-9]\\.[0-9]")
  message(FATAL_ERROR "the terrain under a non-Polish locale is not written with \".\": ${terrain}")
endif()

# LANG alone, Polish: the file with "." is read and written back with ",".
resave(${WORK_DIR}/point.zen ${WORK_DIR}/back.zen "" "" "pl_PL.UTF-8")
expect_same(${WORK_DIR}/back.zen ${INPUT})
