# The environment in a real terminal (a pseudo-terminal): the first full frame after the start,
# a key echoed in the editor, and the clock's tick while idle (bytes written, processor time).
add_executable(ide_app_bench ${CMAKE_CURRENT_LIST_DIR}/ide_app_bench.cpp)
target_link_libraries(ide_app_bench PRIVATE benchmark::benchmark util)
target_compile_definitions(ide_app_bench PRIVATE VARNEL_PROGRAM="$<TARGET_FILE:varnel>"
  VARNEL_EXAMPLE="${PROJECT_SOURCE_DIR}/examples/demo.asm")
add_dependencies(ide_app_bench varnel)
