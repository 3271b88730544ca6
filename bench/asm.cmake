# Assembler benchmarks: list operations against the number of names, whole runs in process.
add_executable(asm_bench ${CMAKE_CURRENT_LIST_DIR}/asm_bench.cpp)
target_link_libraries(asm_bench PRIVATE varnel_asm benchmark::benchmark)
target_compile_definitions(asm_bench PRIVATE VARNEL_HEAP_BYTES=${VARNEL_HEAP_LARGE})
