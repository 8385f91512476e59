# Points INPUT at a copy of itself in WORK_DIR/input: opening a project leaves
# a safety copy beside the file, and the source tree is never written.
file(COPY ${INPUT} DESTINATION ${WORK_DIR}/input)
get_filename_component(input_name ${INPUT} NAME)
set(INPUT ${WORK_DIR}/input/${input_name})
