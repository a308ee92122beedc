# tools/include-graph over a small source tree: one line per folder with the folders it includes and how
# many of its files do; includes within a folder, headers from outside the tree and missing headers are left out.
set(PB_INCLUDE_GRAPH /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/include-graph
                     --root ${CMAKE_CURRENT_LIST_DIR}/fixtures/include_graph)

add_test(NAME include_graph_folders COMMAND ${PB_INCLUDE_GRAPH})
set_tests_properties(include_graph_folders PROPERTIES PASS_REGULAR_EXPRESSION
    "^game/play -> engine/core \\(2 files\\), ui \\(1 file\\)\nui -> engine/core \\(1 file\\)\n$")

add_test(NAME include_graph_why COMMAND ${PB_INCLUDE_GRAPH} --why game/play ui)
set_tests_properties(include_graph_why PROPERTIES PASS_REGULAR_EXPRESSION
    "^game/play/Ball\\.h: ui/Page\\.h, ui/Pages\\.h\n$")

add_test(NAME include_graph_why_no_edge COMMAND ${PB_INCLUDE_GRAPH} --why ui game/play)
set_tests_properties(include_graph_why_no_edge PROPERTIES WILL_FAIL TRUE)

# The game's own sources against the folder order tools/folder-layers draws.
add_test(NAME include_graph_layers COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/include-graph
                                           --root ${PROJECT_SOURCE_DIR}/src --check)

# --check: an include up the drawn order fails, naming the files and headers, unless it is a
# listed edge.
add_test(NAME include_graph_check_against COMMAND ${PB_INCLUDE_GRAPH}
                                                 --check ${CMAKE_CURRENT_LIST_DIR}/fixtures/layers_against)
set_tests_properties(include_graph_check_against PROPERTIES PASS_REGULAR_EXPRESSION
    "^game/play -> ui goes against [^\n]*layers_against \\(game/play/Ball\\.h: ui/Page\\.h, ui/Pages\\.h\\)\n$")
add_test(NAME include_graph_check_against_fails COMMAND ${PB_INCLUDE_GRAPH}
                                                       --check ${CMAKE_CURRENT_LIST_DIR}/fixtures/layers_against)
set_tests_properties(include_graph_check_against_fails PROPERTIES WILL_FAIL TRUE)
add_test(NAME include_graph_check_allowed COMMAND ${PB_INCLUDE_GRAPH}
                                                 --check ${CMAKE_CURRENT_LIST_DIR}/fixtures/layers_allowed)
