# The page: throng.js, throng.wasm and throng.data (the assets and the two fonts, packed), beside the
# page of our own (web/index.html, web/throng-page.js) copied into the build folder.
add_executable(throng ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp)
target_include_directories(throng PRIVATE "${THRONG_FULL_VIEW}")
target_link_libraries(throng PRIVATE throng_app)

file(WRITE "${CMAKE_BINARY_DIR}/sdl-helpers.rsp"
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(latin_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(cjk_font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
target_link_options(throng PRIVATE
  -fexceptions
  # Our own libSDL2.a; the two helpers SDL's port would have added (Mix_OpenAudio needs the first),
  # from a response file: their names start with '$', which the build tool and the shell would eat.
  -sUSE_SDL=0 "@${CMAKE_BINARY_DIR}/sdl-helpers.rsp"
  # The store lives in IndexedDB; the page mounts it before main runs.
  -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"UTF8ToString\",\"ccall\"]"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${latin_font}@${latin_font}"
  "SHELL:--preload-file ${cjk_font}@${cjk_font}")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET throng APPEND PROPERTY LINK_DEPENDS ${asset_files})
set_property(TARGET throng APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/throng-page.js")

file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
endforeach()
