# File dialog benchmark: opening it on a large directory, and keys in its list with redraw.
add_executable(dialogs_bench ${CMAKE_CURRENT_LIST_DIR}/dialogs_bench.cpp)
target_link_libraries(dialogs_bench PRIVATE varnel_ui benchmark::benchmark)
