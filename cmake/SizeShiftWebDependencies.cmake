# The web build's dependencies (Emscripten): the libraries scripts/web_deps built for wasm from
# Debian's sources into SIZESHIFT_WEB_PREFIX, and the browser's own WebGL 2 and OpenAL. They carry
# the desktop's target names, so every library's CMakeLists.txt stays as it is.
set(SIZESHIFT_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web_deps installed the wasm libraries")
foreach(library SDL2 BulletDynamics Detour freetype)
    if(NOT EXISTS ${SIZESHIFT_WEB_PREFIX}/lib/lib${library}.a)
        message(FATAL_ERROR "No wasm ${library} in ${SIZESHIFT_WEB_PREFIX}: build with scripts/web")
    endif()
endforeach()
set(web_include ${SIZESHIFT_WEB_PREFIX}/include)
set(web_lib ${SIZESHIFT_WEB_PREFIX}/lib)

function(sizeshift_web_target name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    if(ARG_INCLUDES)
        set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
            INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
    endif()
    if(ARG_LIBS OR ARG_OPTIONS)
        set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS};${ARG_OPTIONS}")
    endif()
endfunction()

sizeshift_web_target(Threads::Threads)
sizeshift_web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include})
sizeshift_web_target(glm::glm INCLUDES ${web_include})
sizeshift_web_target(PkgConfig::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
sizeshift_web_target(PkgConfig::GLESV2 OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
sizeshift_web_target(PkgConfig::EGL)
sizeshift_web_target(PkgConfig::FREETYPE INCLUDES ${web_include}/freetype2 LIBS ${web_lib}/libfreetype.a)
sizeshift_web_target(PkgConfig::OPENAL OPTIONS -lopenal)
sizeshift_web_target(PkgConfig::BULLET INCLUDES ${web_include}/bullet LIBS
    ${web_lib}/libBulletSoftBody.a ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
    ${web_lib}/libLinearMath.a)
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE ${web_include}/recastnavigation)
target_link_libraries(recastnavigation INTERFACE ${web_lib}/libDetourCrowd.a ${web_lib}/libDetour.a
    ${web_lib}/libRecast.a)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${web_include})
