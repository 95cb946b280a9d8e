# The browser build (make web): Emscripten, with SDL2, SDL2_image and Box2D
# built from Debian's source packages into SNW_WEB_SYSROOT (tools/web/fetch-deps.sh).
set(SNW_WEB_SYSROOT "" CACHE PATH "where tools/web/fetch-deps.sh installed the web libraries")
list(APPEND CMAKE_FIND_ROOT_PATH ${SNW_WEB_SYSROOT})
list(APPEND CMAKE_PREFIX_PATH ${SNW_WEB_SYSROOT})
# Ours, not the config of Emscripten's SDL2 port, which downloads.
set(SDL2_DIR ${SNW_WEB_SYSROOT}/lib/cmake/SDL2 CACHE PATH "" FORCE)
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
# SDL_image's config asks for libpng even when its own stb code reads PNGs.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
if(NOT TARGET SDL2_image::SDL2_image)
  add_library(SDL2_image::SDL2_image ALIAS SDL2_image::SDL2_image-static)
endif()
# The engine's sequences return to their caller by symmetric transfer, a tail call.
# This libc++ has coroutines only as <experimental/coroutine> (platform/core/Coroutine.hpp),
# which clang calls deprecated at every co_await.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

# The web build takes src/platform/web/<folder>/X.cpp in place of
# src/platform/<folder>/X.cpp: each platform difference is one such file.
function(snw_web_sources var dir)
  string(REGEX REPLACE "^platform/" "platform/web/" webdir ${dir})
  if(webdir STREQUAL dir)
    return()
  endif()
  file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${webdir}/*.cpp)
  set(srcs ${${var}})
  foreach(web ${web_srcs})
    get_filename_component(file ${web} NAME)
    list(FILTER srcs EXCLUDE REGEX "/src/${dir}/${file}$")
  endforeach()
  set(${var} ${srcs} ${web_srcs} PARENT_SCOPE)
endfunction()

# The page: snarewood.js, .wasm and .data (the assets) beside our index.html.
function(snw_web_page)
  set(page ${CMAKE_SOURCE_DIR}/src/platform/web/page)
  file(GLOB page_scripts CONFIGURE_DEPENDS ${page}/*.js)
  set(pre_js)
  foreach(script ${page_scripts})
    list(APPEND pre_js "SHELL:--pre-js ${script}")
  endforeach()
  target_link_options(snarewood PRIVATE
    ${pre_js}
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
    "-sEXPORTED_FUNCTIONS=['_main','_snarewood_dump']"
    # SDL's browser code calls these (Emscripten's own SDL port would pull
    # them in); autoResumeAudioContext starts the sound on the first key or touch.
    # A file, as their names begin with a dollar sign.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library-functions.json
    # The level maps are turned into scenes at build time: the game never reads them.
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/levels"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  set_target_properties(snarewood PROPERTIES SUFFIX ".js" LINK_DEPENDS "${page_scripts}")
  add_custom_command(TARGET snarewood POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SNW_WEB_SITE}
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/index.html $<TARGET_FILE_DIR:snarewood>/snarewood.js
            $<TARGET_FILE_DIR:snarewood>/snarewood.wasm $<TARGET_FILE_DIR:snarewood>/snarewood.data ${SNW_WEB_SITE}
    COMMENT "Copying the page to ${SNW_WEB_SITE}")
endfunction()
set(SNW_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "the folder of static files the page is served from")
