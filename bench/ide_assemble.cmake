# The assemble command: F9 on the full-image program beside the batch tool, the progress
# window's share of a run on the 400k-line stress source, and the bytes one progress report
# sends to a real terminal.
add_executable(ide_assemble_bench ${CMAKE_CURRENT_LIST_DIR}/ide_assemble_bench.cpp)
target_link_libraries(ide_assemble_bench PRIVATE varnel_ide varnel_ui_testing varnel_ui_terminal
                                                 benchmark::benchmark util)
target_compile_definitions(ide_assemble_bench PRIVATE
  VARNEL_HEAP_BYTES=${VARNEL_HEAP_LARGE}
  VARNEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VARNEL_ASM_TOOL="$<TARGET_FILE:varnel-asm>")
add_dependencies(ide_assemble_bench varnel-asm)
