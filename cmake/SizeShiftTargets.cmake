# Shared build settings for every project target.

add_library(sizeshift_options INTERFACE)
target_compile_options(sizeshift_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    # Implicit narrowing and sign changes hide sizes that wrap and content values that do not fit;
    # third-party headers come in as system include folders, which the compiler does not warn on.
    -Wconversion -Wsign-conversion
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

# Size of the shipped executable. In optimised builds every function and datum has its own section,
# so that the link of the executable drops what nothing reaches. The package's build (MinSizeRel,
# scripts/package) also strips it and, with SIZESHIFT_LTO, optimises it at link time; its objects
# then carry both code and the compiler's IR, so tests and tools still link without LTO.
if(EMSCRIPTEN)
    set(SIZESHIFT_SIZE_BUILD OFF)  # the web's linker drops what nothing reaches by itself
endif()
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
# GCC's maybe-uninitialized analysis misreads code that AddressSanitizer has instrumented (the
# std::function states inside <regex>, for one) and flags what the release build proves sound.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    target_compile_options(sizeshift_options INTERFACE -Wno-maybe-uninitialized)
endif()
target_compile_definitions(sizeshift_options INTERFACE
    SIZESHIFT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
    _REENTRANT)  # SDL2 adds it to its users; defining it everywhere keeps the shared header usable

# One precompiled header shared by all project libraries: the standard library, glm and json.
add_library(sizeshift_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(sizeshift_pch PUBLIC sizeshift_options nlohmann_json::nlohmann_json glm::glm)
target_precompile_headers(sizeshift_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# Executables, tests and fuzz support see the whole source tree; libraries see only their own folder
# and those of what they depend on (see sizeshift_library).
add_library(sizeshift_whole_tree INTERFACE)
target_include_directories(sizeshift_whole_tree INTERFACE ${PROJECT_SOURCE_DIR})

# Gives the library the include root build/include/<name>, which holds only a link to its own folder
# (or, for a library with listed sources, to that folder's headers), so that a header of a library
# it does not depend on is not found; and records the library and its dependencies for the layer
# check (tests/layers).
function(sizeshift_stage_includes name scope)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(stage ${PROJECT_BINARY_DIR}/include/${name})
    get_filename_component(parent ${stage}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(ARG_SOURCES)
        # A header added later reconfigures the build, which links it too.
        file(MAKE_DIRECTORY ${stage}/${folder})
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
        foreach(header IN LISTS headers)
            get_filename_component(header_name ${header} NAME)
            if(NOT EXISTS ${stage}/${folder}/${header_name})
                file(CREATE_LINK ${header} ${stage}/${folder}/${header_name} SYMBOLIC)
            endif()
        endforeach()
    elseif(NOT EXISTS ${stage}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${stage}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${name} ${scope} ${stage})
    # The listed sources, or * for every file of the folder and its subfolders.
    set(owned "*")
    if(ARG_SOURCES)
        set(owned "")
        foreach(source IN LISTS ARG_SOURCES)
            get_filename_component(source ${source} ABSOLUTE)
            file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
            list(APPEND owned ${source})
        endforeach()
    endif()
    set_property(GLOBAL APPEND PROPERTY SIZESHIFT_LIBRARY_NAMES ${name})
    set_property(GLOBAL PROPERTY SIZESHIFT_LIBRARY_${name} "${folder}|${ARG_DEPS}|${owned}")
endfunction()

# Writes build/layers/libraries.txt: one line per library, "name|folder|deps|sources" (sources * for
# the whole folder).
function(sizeshift_write_library_list)
    get_property(names GLOBAL PROPERTY SIZESHIFT_LIBRARY_NAMES)
    set(lines "")
    foreach(name IN LISTS names)
        get_property(entry GLOBAL PROPERTY SIZESHIFT_LIBRARY_${name})
        string(APPEND lines "${name}|${entry}\n")
    endforeach()
    file(WRITE ${PROJECT_BINARY_DIR}/layers/libraries.txt.new "${lines}")
    file(COPY_FILE ${PROJECT_BINARY_DIR}/layers/libraries.txt.new ${PROJECT_BINARY_DIR}/layers/libraries.txt
        ONLY_IF_DIFFERENT)
endfunction()

# sizeshift_library(<name> [DEPS ...] [SOURCES ...])
# Builds every .cpp of the calling folder (and its subfolders) into a static library named <name>.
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
        sizeshift_stage_includes(${name} INTERFACE)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC sizeshift_options ${ARG_DEPS})
    sizeshift_stage_includes(${name} PUBLIC)
    target_precompile_headers(${name} REUSE_FROM sizeshift_pch)
    add_dependencies(${name} sizeshift_pch)
endfunction()

# sizeshift_executable(<name> SOURCES ... DEPS ...)
function(sizeshift_executable name)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE sizeshift_options sizeshift_whole_tree ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM sizeshift_pch)
    add_dependencies(${name} sizeshift_pch)
endfunction()
