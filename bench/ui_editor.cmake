# Editor benchmark: load, scroll, search and keystrokes on a full-size text.
add_executable(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
target_link_libraries(editor_bench PRIVATE varnel_ui varnel_ui_testing benchmark::benchmark)
