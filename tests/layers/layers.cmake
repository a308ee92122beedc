# The layers the build holds: a file compiled as part of a library that includes a folder the
# library may not see stops the build with the missing header. Each probe is built on demand only.
function(pb_layer_probe name library header)
    add_library(pb_probe_${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/${name}.cc)
    target_link_libraries(pb_probe_${name} PRIVATE ${library})
    add_test(NAME layers.${name}_does_not_compile
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target pb_probe_${name})
    # Two builds at once in one build tree would trip over each other.
    set_tests_properties(layers.${name}_does_not_compile PROPERTIES
                         PASS_REGULAR_EXPRESSION "${header}'?:? (No such file|file not found)"
                         RESOURCE_LOCK build_tree)
endfunction()

pb_layer_probe(engine_includes_game pb_platform "game/state/GameEnums\\.h")
pb_layer_probe(game_includes_app pb_game "app/Report\\.h")
