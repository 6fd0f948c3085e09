# Shared build settings for every project target.

add_library(sizeshift_options INTERFACE)
target_include_directories(sizeshift_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(sizeshift_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # clang has no local-only shadow warning, and skips pragmas naming GCC-only warnings; typeid of a
    # smart pointer's target is an accepted idiom here, which clang would flag as a side effect.
    $<$<CXX_COMPILER_ID:Clang>:-Wno-unknown-warning-option>
    $<$<CXX_COMPILER_ID:Clang>:-Wno-potentially-evaluated-expression>)
if(EMSCRIPTEN)
    # The web build (Emscripten): its libc++ keeps the coroutine names in std::experimental
    # (engine/core/coroutine.h).
    # Its libc++ lacks the floating-point std::to_chars and std::from_chars, which one engine
    # header supplies to every unit. EM_ASM blocks name their arguments $0, $1, ...
    target_compile_options(sizeshift_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
        "SHELL:-include ${PROJECT_SOURCE_DIR}/engine/core/float_charconv.h"
        -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments
        -mtail-call)  # a routine hands control to its awaiting routine by a tail call
    target_link_options(sizeshift_options INTERFACE -fexceptions -mtail-call)
endif()
if(SIZESHIFT_WERROR)
    target_compile_options(sizeshift_options INTERFACE -Werror)
endif()
target_compile_definitions(sizeshift_options INTERFACE
    SIZESHIFT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
    _REENTRANT)  # SDL2 adds it to its users; defining it everywhere keeps the shared header usable

# One precompiled header shared by all project libraries: the standard library, glm and json.
add_library(sizeshift_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(sizeshift_pch PUBLIC sizeshift_options nlohmann_json::nlohmann_json glm::glm)
target_precompile_headers(sizeshift_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# sizeshift_library(<name> [DEPS ...] [SYSTEM_DEPS ...])
# Builds every .cpp of the calling folder into a static library named <name>.
function(sizeshift_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    if(ARG_SOURCES)
        set(sources ${ARG_SOURCES})
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(NOT sources)
        # A folder still being started: keep configuring working for everyone else.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE sizeshift_options ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC sizeshift_options ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM sizeshift_pch)
    add_dependencies(${name} sizeshift_pch)
endfunction()

# sizeshift_executable(<name> SOURCES ... DEPS ...)
function(sizeshift_executable name)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE sizeshift_options ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM sizeshift_pch)
    add_dependencies(${name} sizeshift_pch)
endfunction()
