# List control benchmark: a directory-sized list box and outline, keystrokes with redraw.
add_executable(controls_bench ${CMAKE_CURRENT_LIST_DIR}/controls_bench.cpp)
target_link_libraries(controls_bench PRIVATE varnel_ui benchmark::benchmark)
