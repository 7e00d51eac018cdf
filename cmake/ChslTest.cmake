# chsl_add_test(name SOURCES a.cpp ... LIBS lib ... [WINDOWED])
# One GoogleTest executable; its cases are discovered by CTest when the tests run.
# WINDOWED tests run on Qt's offscreen platform.
function(chsl_add_test name)
    cmake_parse_arguments(T "WINDOWED" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    chsl_warnings(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set(env "CHSL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
    if(T_WINDOWED)
        list(APPEND env "QT_QPA_PLATFORM=offscreen" "QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
