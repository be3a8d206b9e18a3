# One static library a layer, from every source below its folder. Layers are listed lowest first in
# src/CMakeLists.txt; tools/check_layers.sh refuses an include that points up.

set(NL_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-gnu-zero-variadic-macro-arguments)

function(nl_flags target)
    target_compile_options(${target} PRIVATE ${NL_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# nl_layer(NAME DIR folder DEPS lower layers... [PRIVATE_LIBS ...])
function(nl_layer name)
    cmake_parse_arguments(L "" "DIR" "DEPS;PRIVATE_LIBS;PUBLIC_LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${L_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    nl_flags(${name})
    target_link_libraries(${name} PUBLIC ${L_DEPS} ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
    if(NOT name STREQUAL "engine")
        target_precompile_headers(${name} REUSE_FROM engine)
    endif()
endfunction()

# nl_tests(NAME DIR folder DEPS layers...): one GoogleTest program for a folder of tests/.
function(nl_tests name)
    cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    nl_flags(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest_main GTest::gmock)
    target_precompile_headers(${name} REUSE_FROM engine)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
        "NL_ASSETS=${PROJECT_SOURCE_DIR}/assets;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
