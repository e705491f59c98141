# Batches of sources compiled as one file: a throw-away build (CI) gets through the heavy Qt and
# GoogleTest headers once per batch instead of once per file. Off for the everyday build, where a
# change recompiles only its own file.
option(TARVEX_UNITY_BUILD "Compile the libraries and test programs in batches of sources" OFF)
set(TARVEX_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")

# A target's sources in batches. A class in an anonymous namespace that a test's fixture or a
# library class builds on is fine in its own source file; GCC only warns about it when that file is
# included into a batch (it then looks like a header), so that warning is off for batched targets.
function(tarvex_unity target)
    if(TARVEX_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARVEX_UNITY_BATCH_SIZE})
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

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
    tarvex_unity(${name})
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
    tarvex_unity(${name})
    add_dependencies(${name} tarvex_bundle)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60)
endfunction()
