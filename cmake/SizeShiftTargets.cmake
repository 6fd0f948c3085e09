# Shared build settings for every project target.

add_library(sizeshift_options INTERFACE)
target_include_directories(sizeshift_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(sizeshift_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # clang has no local-only shadow warning, and skips pragmas naming GCC-only warnings; typeid of a
    # smart pointer's target is an accepted idiom here, which clang would flag as a side effect.
    $<$<CXX_COMPILER_ID:Clang>:-Wno-unknown-warning-option>
    $<$<CXX_COMPILER_ID:Clang>:-Wno-potentially-evaluated-expression>)
# Size of the shipped executable. In optimised builds every function and datum has its own section,
# so that the link of the executable drops what nothing reaches. The package's build (MinSizeRel,
# scripts/package) also strips it and, with SIZESHIFT_LTO, optimises it at link time; its objects
# then carry both code and the compiler's IR, so tests and tools still link without LTO.
option(SIZESHIFT_SIZE_BUILD "Drop unreached sections of the shipped executable in optimised builds" ON)
option(SIZESHIFT_LTO "Link-time optimisation of the shipped executable in MinSizeRel builds" OFF)
set(SIZESHIFT_OPTIMISED $<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>>)
if(SIZESHIFT_SIZE_BUILD)
    target_compile_options(sizeshift_options INTERFACE $<${SIZESHIFT_OPTIMISED}:-ffunction-sections -fdata-sections>)
endif()
if(SIZESHIFT_LTO)
    target_compile_options(sizeshift_options INTERFACE $<$<CONFIG:MinSizeRel>:-flto=auto -ffat-lto-objects>)
endif()

# The link settings of the shipped executable only.
function(sizeshift_shipped_executable name)
    if(SIZESHIFT_SIZE_BUILD)
        target_link_options(${name} PRIVATE $<${SIZESHIFT_OPTIMISED}:-Wl,--gc-sections> $<$<CONFIG:MinSizeRel>:-s>)
    endif()
    if(SIZESHIFT_LTO)
        target_link_options(${name} PRIVATE $<$<CONFIG:MinSizeRel>:-flto=auto>)
    endif()
endfunction()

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
