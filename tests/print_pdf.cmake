# Prints the project INPUT with DRIVER into a PDF (SCALE, PAPER) in a fresh home
# inside WORK_DIR, then checks with PDFINFO that it has PAGES pages whose size
# matches SIZE, and with PDFTOTEXT that it holds the text TEXT. With PEN the
# dialog's fixed pen of PEN pixels is chosen and PYTHON runs CHECK_PEN on the
# PDF to find every line stroked that wide.
include(${CMAKE_CURRENT_LIST_DIR}/work_home.cmake)
set(ENV{QT_QPA_PLATFORM} offscreen)
# The driver works in a folder of its own under the temporary folder: one per test.
set(ENV{TMPDIR} ${WORK_DIR})
set(pen)
if(DEFINED PEN)
  set(pen --pen=${PEN})
endif()
execute_process(COMMAND ${DRIVER} print ${INPUT} ${WORK_DIR}/out.pdf ${SCALE} ${PAPER} ${pen}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "print of ${INPUT} failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${PDFINFO} ${WORK_DIR}/out.pdf OUTPUT_VARIABLE info RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pdfinfo cannot read the PDF")
endif()
if(NOT info MATCHES "Pages: +${PAGES}\n")
  message(FATAL_ERROR "expected ${PAGES} pages:\n${info}")
endif()
if(NOT info MATCHES "Page size: +${SIZE}")
  message(FATAL_ERROR "expected pages of ${SIZE}:\n${info}")
endif()
execute_process(COMMAND ${PDFTOTEXT} ${WORK_DIR}/out.pdf - OUTPUT_VARIABLE text)
if(NOT text MATCHES "${TEXT}")
  message(FATAL_ERROR "the text ${TEXT} is not in the PDF")
endif()
if(DEFINED PEN)
  execute_process(COMMAND ${PYTHON} ${CHECK_PEN} ${WORK_DIR}/out.pdf ${PEN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the PDF's lines are not ${PEN} pixels wide:\n${output}${errors}")
  endif()
  message(STATUS "${output}")
endif()
