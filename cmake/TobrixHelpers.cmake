# tobrix_add_layer(NAME [DEPS lib...] [QT component...])
# One static library per folder of src/, built from every source in that folder.
function(tobrix_add_layer name)
    cmake_parse_arguments(ARG "" "" "DEPS;QT;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(tobrix_${name} STATIC ${sources})
    target_include_directories(tobrix_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    set(qt_libs Qt6::Core)
    foreach(component IN LISTS ARG_QT)
        list(APPEND qt_libs Qt6::${component})
    endforeach()
    target_link_libraries(tobrix_${name} PUBLIC ${ARG_DEPS} ${qt_libs})
endfunction()

# tobrix_add_layer_tests(NAME [DEPS lib...])
# One GoogleTest executable per layer, every test case registered with ctest.
function(tobrix_add_layer_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE tobrix_${name} ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_compile_definitions(test_${name} PRIVATE TOBRIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    # Failure messages show QString values as text.
    target_compile_options(test_${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/qtPrinters.h)
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    # Runs that tests make keep their journals in the build tree, never in the user's home. A second
    # variable goes in ENVIRONMENT_MODIFICATION: discovery splits a list value of ENVIRONMENT into separate
    # arguments. Each test process then takes a folder of its own below it (tests/support/testStateHome.cpp).
    set(state_home ${CMAKE_BINARY_DIR}/test-state)
    target_sources(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/testStateHome.cpp)
    target_compile_definitions(test_${name} PRIVATE TOBRIX_TEST_STATE_HOME="${state_home}")
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                    ENVIRONMENT_MODIFICATION "XDG_STATE_HOME=set:${state_home}")
endfunction()
