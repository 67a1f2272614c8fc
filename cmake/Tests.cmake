# Unit tests: one executable for each layer that has a folder under tests/, found by globbing.
file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
add_library(zorv_test_support STATIC ${support_sources} "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
target_include_directories(zorv_test_support PUBLIC "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(zorv_test_support PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,zorv_engine>" GTest::gtest GTest::gmock)
target_compile_options(zorv_test_support PRIVATE ${ZORV_WARNINGS})

get_property(layers GLOBAL PROPERTY ZORV_LAYERS)
foreach(layer IN LISTS layers ITEMS app)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${layer}/*_test.cpp")
    if(NOT test_sources)
        continue()
    endif()
    add_executable(zorv_${layer}_tests ${test_sources})
    target_compile_options(zorv_${layer}_tests PRIVATE ${ZORV_WARNINGS})
    target_link_libraries(zorv_${layer}_tests PRIVATE zorv_test_support GTest::gtest_main)
    if(layer STREQUAL "engine")
        target_link_libraries(zorv_${layer}_tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zorv_engine>")
    else()
        zorv_link_game(zorv_${layer}_tests)
        target_link_libraries(zorv_${layer}_tests PRIVATE zorv_game_main)
    endif()
    gtest_discover_tests(zorv_${layer}_tests DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTIES LABELS unit)
endforeach()

# Play scripts: every file in tests/play/ is a test run by the driver.
file(GLOB play_scripts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/play/*.play")
foreach(script IN LISTS play_scripts)
    get_filename_component(play_name "${script}" NAME_WE)
    file(STRINGS "${script}" play_args REGEX "^# args:")
    string(REPLACE "# args:" "" play_args "${play_args}")
    separate_arguments(play_args)
    add_test(NAME play.${play_name} COMMAND zorv-drive ${play_args} "${script}")
    set_tests_properties(play.${play_name} PROPERTIES LABELS play
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    # "# sizes: WxH ..." runs the script again at each of these screen sizes, as play.NAME_WxH.
    file(STRINGS "${script}" play_sizes REGEX "^# sizes:")
    string(REPLACE "# sizes:" "" play_sizes "${play_sizes}")
    string(STRIP "${play_sizes}" play_sizes)
    separate_arguments(play_sizes)
    foreach(play_size IN LISTS play_sizes)
        add_test(NAME play.${play_name}_${play_size} COMMAND zorv-drive ${play_args} --size ${play_size} "${script}")
        set_tests_properties(play.${play_name}_${play_size} PROPERTIES LABELS play
            ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    endforeach()
    # "# after: NAME" runs this script after play.NAME, on the profile it left (a second run of the game).
    file(STRINGS "${script}" play_after REGEX "^# after:")
    if(play_after)
        string(REPLACE "# after:" "" play_after "${play_after}")
        string(STRIP "${play_after}" play_after)
        list(APPEND play_chains "${play_name}:${play_after}")
    endif()
endforeach()
# The first script of a chain starts on a fresh profile, play-profiles/NAME under the build folder.
foreach(chain IN LISTS play_chains)
    string(REPLACE ":" ";" chain "${chain}")
    list(GET chain 0 later)
    list(GET chain 1 earlier)
    if(NOT TEST play.${earlier}.fresh)
        add_test(NAME play.${earlier}.fresh COMMAND ${CMAKE_COMMAND} -E rm -rf play-profiles/${earlier})
        set_tests_properties(play.${earlier}.fresh PROPERTIES LABELS play FIXTURES_SETUP play.${earlier}.fresh)
        set_tests_properties(play.${earlier} PROPERTIES FIXTURES_SETUP play.${earlier}
            FIXTURES_REQUIRED play.${earlier}.fresh)
    endif()
    set_tests_properties(play.${later} PROPERTIES FIXTURES_REQUIRED play.${earlier})
endforeach()

# The same seed and script give the same read-outs twice: seeded random input, and a street fight.
foreach(twice_script monkey_readouts fight_readouts)
    add_test(NAME twice.${twice_script} COMMAND "${PROJECT_SOURCE_DIR}/tests/twice/run" $<TARGET_FILE:zorv-drive>
        "${PROJECT_SOURCE_DIR}/tests/play/${twice_script}.play")
    set_tests_properties(twice.${twice_script} PROPERTIES LABELS play
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()

# The installed game plays away from the checkout.
add_test(NAME install.plays_away_from_the_checkout COMMAND "${PROJECT_SOURCE_DIR}/tests/install/run" "${PROJECT_BINARY_DIR}")
set_tests_properties(install.plays_away_from_the_checkout PROPERTIES LABELS play
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
