# Warnings for every target of ours.
function(tarvex_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# One static library per source folder: every .cpp in the folder (new files are picked up on the
# next build), public include root src/ so that code includes "platform/Variant.h" and so on.
function(tarvex_library name folder)
    file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    if(NOT sources MATCHES "\\.cpp")
        # A folder with headers only (or none yet) still gives a library to link against.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARGN})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    tarvex_warnings(${name})
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One test executable per test folder, each GoogleTest case registered with ctest. The test main
# sets up the headless environment itself (see tests/support/TestEnvironment).
function(tarvex_tests name folder)
    file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    add_executable(${name} ${sources})
    tarvex_warnings(${name})
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE tarvex_test_support ${ARGN})
    add_dependencies(${name} tarvex_bundle)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60)
endfunction()
