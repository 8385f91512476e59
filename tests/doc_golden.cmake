# Makes a document with the driver into a fresh folder and compares its bytes
# with the file EXPECTED. DRIVER, PROJECT, TEMPLATE, OUTDIR, EXPECTED; OPTIONS
# (separated by "|") go before the project.
string(REPLACE "|" ";" OPTIONS "${OPTIONS}")
file(REMOVE_RECURSE ${OUTDIR})
file(MAKE_DIRECTORY ${OUTDIR})
execute_process(COMMAND ${DRIVER} doc ${OPTIONS} ${PROJECT} ${TEMPLATE} ${OUTDIR}
                OUTPUT_VARIABLE path ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the driver failed (${result}): ${errors}")
endif()
string(STRIP "${path}" path)
file(READ ${path} actual HEX)
file(READ ${EXPECTED} expected HEX)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "${path} differs from ${EXPECTED}")
endif()
