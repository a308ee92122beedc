# The content check over the shipped assets, and over small broken asset folders that must each be reported
# with a clear line naming the file and what is wrong. fixtures/make_fixtures.py writes the fixtures.
set(PB_CHECK_CONTENT /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/check_content.py)
set(PB_CONTENT_FIXTURES ${CMAKE_CURRENT_LIST_DIR}/fixtures)

add_test(NAME content_shipped_assets COMMAND ${PB_CHECK_CONTENT})

# One fixture: the fault line it must print, and a second test that the check exits non-zero on it.
function(pb_content_fault fixture part expected)
    set(command ${PB_CHECK_CONTENT} --root ${PB_CONTENT_FIXTURES}/${fixture} --only ${part}
                --levels-per-set 1)
    add_test(NAME content_fault_${fixture} COMMAND ${command})
    set_tests_properties(content_fault_${fixture} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
    add_test(NAME content_fault_${fixture}_fails COMMAND ${command})
    set_tests_properties(content_fault_${fixture}_fails PROPERTIES WILL_FAIL TRUE)
endfunction()

pb_content_fault(levels_wrong_size levels "levels/classic/01\\.png: picture is 40x50, levels are 50x50")
pb_content_fault(levels_not_png levels "levels/classic/01\\.png: not a PNG")
pb_content_fault(levels_missing_file levels "levels/classic/01\\.png: missing file")
pb_content_fault(levels_near_wall levels "levels/classic/01\\.png: pixel \\(10, 29\\) colour .* too close to the wall")
pb_content_fault(levels_soft_alpha levels "levels/classic/01\\.png: pixel \\(12, 19\\) has alpha 128")
pb_content_fault(levels_unreachable levels "levels/classic/01\\.png: brick \\(10, 10\\) cannot be reached")
pb_content_fault(atlas_overlap atlas "sprites/atlas\\.json: sprites 'ball_0' and 'ball_1' overlap")
pb_content_fault(sound_not_ogg sounds "sounds/hit\\.ogg: not an Ogg Vorbis file")
pb_content_fault(font_missing_character font "fonts/game\\.otf: cannot draw U\\+2603")
