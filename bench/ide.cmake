# Source colours and pasting: a coloured against a plain redraw, a large paste decoded and
# inserted.
add_executable(ide_bench ${CMAKE_CURRENT_LIST_DIR}/ide_bench.cpp)
target_link_libraries(ide_bench PRIVATE varnel_ide varnel_ui_terminal benchmark::benchmark)
