# The browser build's libraries: compiled by scripts/web/deps.sh from Debian's
# source packages into RG_WEB_PREFIX, and offered under the same target names
# the desktop build uses, so no library's CMakeLists knows the difference.
# Header-only libraries (GLM, nlohmann-json, spdlog + fmt, stb) come from the
# desktop's Debian packages through links in the prefix's include folder.
if(NOT RG_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs RG_WEB_PREFIX (run scripts/build-web.sh)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${RG_WEB_PREFIX})
set(rg_web_include ${RG_WEB_PREFIX}/include)

function(rg_web_interface name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

rg_web_interface(Threads::Threads)  # the browser build runs on one thread
rg_web_interface(glm::glm INCLUDES ${rg_web_include})
rg_web_interface(nlohmann_json::nlohmann_json INCLUDES ${rg_web_include})
rg_web_interface(spdlog::spdlog INCLUDES ${rg_web_include}
  DEFINES SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
rg_web_interface(SQLite::SQLite3 INCLUDES ${rg_web_include} LIBS ${RG_WEB_PREFIX}/lib/libsqlite3.a)
rg_web_interface(SDL2::SDL2 INCLUDES ${rg_web_include}/SDL2 LIBS ${RG_WEB_PREFIX}/lib/libSDL2.a)
rg_web_interface(SDL2_mixer::SDL2_mixer INCLUDES ${rg_web_include}/SDL2
  LIBS ${RG_WEB_PREFIX}/lib/libSDL2_mixer.a SDL2::SDL2)
rg_web_interface(SDL2_ttf::SDL2_ttf INCLUDES ${rg_web_include}/SDL2
  LIBS ${RG_WEB_PREFIX}/lib/libSDL2_ttf.a ${RG_WEB_PREFIX}/lib/libfreetype.a SDL2::SDL2)
# Emscripten's own (SDL 1) headers sit on its system path; ours must win.
set_target_properties(SDL2::SDL2 SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf PROPERTIES SYSTEM FALSE)
rg_web_interface(PkgConfig::BULLET INCLUDES ${rg_web_include}/bullet
  LIBS ${RG_WEB_PREFIX}/lib/libBulletDynamics.a ${RG_WEB_PREFIX}/lib/libBulletCollision.a
       ${RG_WEB_PREFIX}/lib/libLinearMath.a)
rg_web_interface(PkgConfig::STB INCLUDES ${rg_web_include} ${rg_web_include}/stb LIBS ${RG_WEB_PREFIX}/lib/libstb.a)
# WebGL 2 through Emscripten's GLES 3 headers; see the stand-in header.
rg_web_interface(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/engine/platform/web/include)


# C++ exceptions are off by default in Emscripten; the game catches them
# (content parsing among others).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Emscripten 3.1.6's libc++ has only <experimental/coroutine>, which its clang
# calls deprecated at every coroutine; engine/core/CoroutineSupport.h picks it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
