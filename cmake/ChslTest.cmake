# chsl_add_test(name SOURCES a.cpp ... LIBS lib ... [WINDOWED] [LABEL label])
# One GoogleTest executable; its cases are discovered by CTest when the tests run.
# WINDOWED tests run on Qt's offscreen platform. LABEL goes on every discovered case
# (`ctest -L stress` runs the long stress cases only, `ctest -LE stress` everything else).
function(chsl_add_test name)
    cmake_parse_arguments(T "WINDOWED" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    chsl_warnings(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE CHSL_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    if(CHSL_SANITIZE)
        target_compile_definitions(${name} PRIVATE CHSL_FULL_STRESS) # see tests/support/Stress.h
    endif()
    # One variable and one label only: gtest_discover_tests cannot pass a list-valued property through.
    if(T_WINDOWED)
        set(env "QT_QPA_PLATFORM=offscreen")
    else()
        set(env "CHSL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
    endif()
    set(label)
    if(T_LABEL)
        set(label LABELS ${T_LABEL})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 ${label})
endfunction()
