# Helpers that keep every module target built the same way.

# Warnings every target of ours compiles with; a warning is a defect.
function(vorlant_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wnon-virtual-dtor -Wold-style-cast)
endfunction()

# vorlant_module(NAME SOURCES ... DEPENDS ...)
# One static library per module folder; headers are included as "folder/file.h"
# relative to src/.
function(vorlant_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    vorlant_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY VORLANT_MODULES ${name})
endfunction()

# vorlant_test(NAME SOURCES ... DEPENDS ... [LABELS ...] [CASES_AT_RUN_TIME])
# One GoogleTest binary per module; tests run from the source tree's tests/
# folder so fixtures are found by relative path. CASES_AT_RUN_TIME registers the
# binary as one CTest test, for a binary that finds its cases in files when it
# runs (listing its tests at build time would miss cases added since).
function(vorlant_test name)
    cmake_parse_arguments(ARG "CASES_AT_RUN_TIME" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        VORLANT_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    vorlant_warnings(${name})
    set(labels fast)
    if(ARG_LABELS)
        set(labels ${ARG_LABELS})
    endif()
    if(ARG_CASES_AT_RUN_TIME)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    else()
        gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# vorlant_benchmark(NAME SOURCES ... DEPENDS ...)
# A Google Benchmark program in build/bench/; ./test never runs it.
function(vorlant_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark_main)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    vorlant_warnings(${name})
endfunction()
