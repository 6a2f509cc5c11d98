# The browser build's libraries, as imported targets named as the desktop's packages name theirs, so
# that the rest of the build is the same. SDL2, SDL2_mixer, Bullet and SQLite come from the cache that
# scripts/web/build-libs.sh fills (THRONG_WEB_PREFIXES: its folders, ';'-separated); nlohmann-json, glm,
# spdlog, fmt and stb are header-only and come from the Debian -dev packages, through a folder of links
# to just those, so that no other system header can reach the WebAssembly compile.
set(THRONG_WEB_PREFIXES "" CACHE STRING "The built libraries' folders (scripts/web/build-libs.sh prints them)")
if(NOT THRONG_WEB_PREFIXES)
  message(FATAL_ERROR "THRONG_WEB_PREFIXES is empty: run scripts/web/build-libs.sh (make web does)")
endif()

function(throng_web_find_library var name)
  find_library(${var} NAMES ${name} PATHS ${THRONG_WEB_PREFIXES} PATH_SUFFIXES lib NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()
function(throng_web_find_include var file)
  find_path(${var} NAMES ${file} PATHS ${THRONG_WEB_PREFIXES} PATH_SUFFIXES include NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()

set(header_links "${CMAKE_BINARY_DIR}/debian-headers")
file(REMOVE_RECURSE "${header_links}")
file(MAKE_DIRECTORY "${header_links}")
foreach(dir nlohmann glm spdlog fmt stb)
  file(CREATE_LINK "/usr/include/${dir}" "${header_links}/${dir}" SYMBOLIC)
endforeach()

throng_web_find_library(WEB_SDL2 SDL2)
throng_web_find_library(WEB_SDL2_MIXER SDL2_mixer)
throng_web_find_library(WEB_SQLITE sqlite3)
throng_web_find_include(WEB_SDL2_INCLUDE SDL2/SDL.h)
throng_web_find_include(WEB_SDL2_MIXER_INCLUDE SDL2/SDL_mixer.h)
throng_web_find_include(WEB_SQLITE_INCLUDE sqlite3.h)
throng_web_find_include(WEB_BULLET_INCLUDE bullet/btBulletDynamicsCommon.h)
foreach(part BulletDynamics BulletCollision LinearMath)
  throng_web_find_library(WEB_${part} ${part})
  list(APPEND BULLET_LIBRARIES ${WEB_${part}})
endforeach()
set(BULLET_INCLUDE_DIRS "${WEB_BULLET_INCLUDE}/bullet")

# Plain interface libraries under the packages' names (aliases), so that their headers come before the
# SDL 1 headers emscripten keeps in its own system folder.
function(throng_web_target name)
  string(MAKE_C_IDENTIFIER "throng_web_${name}" target)
  add_library(${target} INTERFACE)
  add_library(${name} ALIAS ${target})
  set(throng_web_target_name ${target} PARENT_SCOPE)
endfunction()

throng_web_target(SQLite::SQLite3)
target_link_libraries(${throng_web_target_name} INTERFACE ${WEB_SQLITE})
target_include_directories(${throng_web_target_name} INTERFACE ${WEB_SQLITE_INCLUDE})
throng_web_target(nlohmann_json::nlohmann_json)
target_include_directories(${throng_web_target_name} SYSTEM INTERFACE ${header_links})
throng_web_target(glm::glm)
target_include_directories(${throng_web_target_name} SYSTEM INTERFACE ${header_links})
# Debian's spdlog uses the fmt package; both as headers only.
throng_web_target(spdlog::spdlog)
target_include_directories(${throng_web_target_name} SYSTEM INTERFACE ${header_links})
target_compile_definitions(${throng_web_target_name} INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
throng_web_target(PkgConfig::SDL2)
target_link_libraries(${throng_web_target_name} INTERFACE ${WEB_SDL2})
target_include_directories(${throng_web_target_name} INTERFACE ${WEB_SDL2_INCLUDE} ${WEB_SDL2_INCLUDE}/SDL2)
throng_web_target(PkgConfig::SDL2_MIXER)
target_link_libraries(${throng_web_target_name} INTERFACE ${WEB_SDL2_MIXER})
target_include_directories(${throng_web_target_name} INTERFACE ${WEB_SDL2_MIXER_INCLUDE}/SDL2)
# WebGL 2 is OpenGL ES 3.0, with emscripten's own GLES3 headers.
throng_web_target(PkgConfig::GLES)
# No FULL_ES3: its stand-in for glMapBufferRange mallocs per map; the stream buffer keeps its own copy.
target_link_options(${throng_web_target_name} INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
# One thread: nothing to link.
throng_web_target(Threads::Threads)
