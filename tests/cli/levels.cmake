# Every shipped level from the command line: the autoplay bot wins it, the wrong-size bot loses it
# and so does a player who presses Play and then touches nothing (the first level too: its gate has
# to be steered into), as the JSON lines of --print-events tell. The levels are those listed in the
# main scene.
file(STRINGS ${PROJECT_SOURCE_DIR}/content/scenes/main.scene.json shipped_levels REGEX "\"levels/[^\"]*\\.asset\\.json\"")
list(LENGTH shipped_levels level_count)
math(EXPR last_level "${level_count} - 1")
set(level_check ${CMAKE_CURRENT_SOURCE_DIR}/level_events.sh)
foreach(index RANGE ${last_level})
    math(EXPR number "${index} + 1")
    foreach(mode IN ITEMS win wrong none)
        if(mode STREQUAL "win")
            set(flag --autoplay)
            set(result Completed)
            set(name cli.Level${number}IsWonByTheBot)
        elseif(mode STREQUAL "none")
            set(flag --seconds 240 --script ${CMAKE_CURRENT_SOURCE_DIR}/no_input_after_play.txt)
            set(result Failed)
            set(name cli.Level${number}IsLostWithNoInput)
        else()
            set(flag --autoplay=wrong)
            set(result Failed)
            set(name cli.Level${number}IsLostByTheWrongSizeBot)
        endif()
        add_test(NAME ${name}
            COMMAND ${level_check} ${result} ${index} $<TARGET_FILE:sizeshift> --headless --fast ${flag} --level ${index}
            --levels 1 --print-events --data-dir ${CMAKE_CURRENT_BINARY_DIR}/data-level-${index}-${mode})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "SIZESHIFT_CONTENT=${PROJECT_SOURCE_DIR}/content")
    endforeach()
endforeach()
