# The web build (Emscripten): the game on a page, and the suites that need no
# window run as wasm under Node. The same layers as the native build, with the
# web backend in place of the desktop one and the storage store in place of
# SQLite: neither SDL2 nor SQLite is needed.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
option(SNIPNET_WERROR "Treat compiler warnings as errors" OFF)
# Without wasm exceptions a thrown error (a damaged content file, say) aborts the page.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers -fwasm-exceptions)
if(SNIPNET_WERROR)
  add_compile_options(-Werror)
endif()
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
# Compiled to bitcode and optimised whole at each link: small functions are
# inlined across files as within one, so the frame keeps its speed while the
# page's last passes go for size (-Oz, below). A link takes longer for it.
add_compile_options(-flto)
add_link_options(-flto)

include(cmake/layers.cmake)

# Header-only libraries of the build machine, seen without the rest of its /usr/include.
set(SNIPNET_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${SNIPNET_HOST_HEADERS})
foreach(dir nlohmann stb)
  if(NOT EXISTS ${SNIPNET_HOST_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${SNIPNET_HOST_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(snipnet_json INTERFACE)
target_include_directories(snipnet_json SYSTEM INTERFACE ${SNIPNET_HOST_HEADERS})
add_library(snipnet_stb INTERFACE)
target_include_directories(snipnet_stb SYSTEM INTERFACE ${SNIPNET_HOST_HEADERS}/stb)

set(SNIPNET_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "UI font packed into the page")
set(SNIPNET_FONT_BOLD_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "Bold UI font packed into the page")
set(SNIPNET_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page's static folder is made")
include(cmake/ui_fonts.cmake)

# The layers of the native build's table, with the web backend in place of
# the desktop one and the key-value store in place of SQLite. The toolchain
# brings OpenAL (on Web Audio), WebGL's headers and Emscripten's own.
include(cmake/layer_table.cmake)
set(SNIPNET_LINK_json snipnet_json)
set(SNIPNET_LINK_stb snipnet_stb)
set(SNIPNET_LINK_openal "")
set(SNIPNET_LINK_gl "")
set(SNIPNET_LINK_emscripten "")
snipnet_build_layers(web)

# The page's download is mostly code: what runs at start-up, on the player's
# taps, once an input (the replays) or for the automation interface is built
# for size. What runs for every node and segment of a frame (the engine's
# frame, the playfield, the background, the renderer's meshes) and the
# generators that draw the pictures and synthesise the clips keep their speed.
foreach(layer snipnet_scenes snipnet_automation snipnet_web_store snipnet_headless snipnet_headless_store
        snipnet_replay snipnet_replay_verify snipnet_board_client)
  target_compile_options(${layer} PRIVATE -Os)
endforeach()
file(GLOB SNIPNET_EVENT_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/game/*.cpp ${PROJECT_SOURCE_DIR}/src/menus/*.cpp ${PROJECT_SOURCE_DIR}/src/themes/*.cpp
     ${PROJECT_SOURCE_DIR}/src/onboarding/*.cpp ${PROJECT_SOURCE_DIR}/src/services/*.cpp
     ${PROJECT_SOURCE_DIR}/src/scoreboard/*.cpp)
set_source_files_properties(${SNIPNET_EVENT_SOURCES}
                            TARGET_DIRECTORY snipnet_themes snipnet_onboarding snipnet_services snipnet_scoreboard
                                             snipnet_controller
                            PROPERTIES COMPILE_OPTIONS -Os)
# In the frame's layers, what runs on a store write, a reminder, a link, a
# screenshot, a new glyph, an input event or once at start-up; the renderer's
# few UI quads, lines and flashes a frame; and the browser glue and the sound
# device, which hand each frame and each clip on.
foreach(source platform/prefs.cpp platform/app_services.cpp platform/regular_file.cpp platform/text_escape.cpp
        platform/openable_address.cpp platform/reminder_rules.cpp platform/wall_clock.cpp
        platform/services_names.cpp platform/http_client.cpp platform/secure_random.cpp platform/board_address.cpp
        platform/ui_events.cpp platform/list_scroller.cpp platform/pointer_claim.cpp platform/game_viewport.cpp)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/${source} TARGET_DIRECTORY snipnet_engine
                              PROPERTIES COMPILE_OPTIONS -Os)
endforeach()
foreach(source png_file.cpp font_atlas.cpp gl_functions.cpp gl_renderer.cpp ui_geometry.cpp text_layout.cpp
               line_geometry.cpp effect_pass.cpp)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/backends/gl/${source} TARGET_DIRECTORY snipnet_gl
                              PROPERTIES COMPILE_OPTIONS -Os)
endforeach()
foreach(source presentation/aspect_ratio.cpp presentation/background_action.cpp presentation/loading.cpp)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/${source} TARGET_DIRECTORY snipnet_presentation
                              PROPERTIES COMPILE_OPTIONS -Os)
endforeach()
# The stored keys, the sound (a beat, an effect) and the swipe run a few times
# a frame at most, whatever the network's size.
foreach(layer snipnet_web snipnet_openal snipnet_keys snipnet_audio snipnet_cutting)
  target_compile_options(${layer} PRIVATE -Os)
endforeach()
file(GLOB SNIPNET_GENERATOR_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/scenes/generators/*.cpp)
set_source_files_properties(${SNIPNET_GENERATOR_SOURCES} TARGET_DIRECTORY snipnet_scenes
                            PROPERTIES COMPILE_OPTIONS -O3)

# The page's loop, Back, timings and closing.
add_library(snipnet_web_page STATIC app/web_page.cpp)
target_include_directories(snipnet_web_page PUBLIC app)
target_link_libraries(snipnet_web_page PUBLIC snipnet_automation snipnet_web snipnet_scenes)
# The scores board the page talks to: empty for the page's own origin (the
# board served beside the page), "off" for none, or another board's address.
set(SNIPNET_BOARD_URL "" CACHE STRING "The scores board's address for the page (empty: its own origin; off: none)")
target_compile_definitions(snipnet_web_page PRIVATE SNIPNET_BOARD_URL="${SNIPNET_BOARD_URL}")
target_compile_options(snipnet_web_page PRIVATE -Os)

# Without Closure (Debian's Emscripten has none) the page's script is only
# stripped of its whitespace; this renames the names local to its functions
# as a minifier would, with Emscripten's own parser and printer. Names at the
# top level stay: the page's shell and its tests reach them (Module, AL).
find_program(SNIPNET_NODE node REQUIRED)
set(SNIPNET_MANGLE_LOCALS ${CMAKE_BINARY_DIR}/mangle_locals.cjs)
file(WRITE ${SNIPNET_MANGLE_LOCALS} [==[
// node mangle_locals.cjs EMSCRIPTEN_ROOT FILE.js: renames FILE.js's local names in place.
const fs = require('fs');
const path = require('path');
const terser = require(path.join(process.argv[2], 'third_party', 'terser'));
const acorn = require('acorn');  // the parser Emscripten's own optimiser uses
const file = process.argv[3];
const tree = acorn.parse(fs.readFileSync(file, 'utf8'), { ecmaVersion: 2020 });
const ast = terser.AST_Node.from_mozilla_ast(tree);
ast.figure_out_scope({});
ast.compute_char_frequency({});
ast.mangle_names({});
fs.writeFileSync(file, ast.print_to_string({}));
]==])

# A page program: index.html with its script, wasm and data file, in `folder`.
set(SNIPNET_SHELL ${PROJECT_SOURCE_DIR}/web/shell.html)
file(GLOB_RECURSE SNIPNET_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
file(GLOB SNIPNET_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
function(snipnet_page_program target main folder)
  add_executable(${target} ${main})
  target_link_libraries(${target} PRIVATE snipnet_web_page)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
    -sMINIFY_HTML=0 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--shell-file ${SNIPNET_SHELL}"
    # The page reads the content's JSON files only, not its notes.
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${SNIPNET_UI_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${SNIPNET_UI_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    # Binaryen for size: what it would inline for speed the whole-program
    # link has inlined already. Its passes run again until they change
    # nothing more: what one pass leaves another can shrink.
    -Oz -sBINARYEN_EXTRA_PASSES=--converge
    # Nothing longjmps, the renderer reads WebGL's own errors, and every
    # browser with WebGL 2 has a TextDecoder. The smaller allocator: start-up
    # and a frame of 1,000 segments take as long with it.
    -sSUPPORT_LONGJMP=0 -sGL_TRACK_ERRORS=0 -sTEXTDECODER=2 -sMALLOC=emmalloc)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${SNIPNET_NODE} ${SNIPNET_MANGLE_LOCALS} ${EMSCRIPTEN_ROOT_PATH} ${folder}/index.js VERBATIM)
  add_dependencies(${target} snipnet_ui_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SNIPNET_CONTENT_FILES} ${SNIPNET_PAGE_FILES}
               ${SNIPNET_UI_FONTS})
endfunction()

# The install icons of the page, rendered from its SVG ones: the manifest's
# (any shape and maskable, in the two sizes installs ask for) and iOS's.
include(cmake/svg_icons.cmake)
set(SNIPNET_PAGE_ICONS "")
foreach(size 192 512)
  snipnet_render_icon(${PROJECT_SOURCE_DIR}/web/icons/icon.svg ${SNIPNET_WEB_SITE}/icons/icon-${size}.png ${size}
                      SMALL OUTPUTS SNIPNET_PAGE_ICONS)
  snipnet_render_icon(${PROJECT_SOURCE_DIR}/web/icons/icon-maskable.svg
                      ${SNIPNET_WEB_SITE}/icons/icon-maskable-${size}.png ${size} SMALL OUTPUTS SNIPNET_PAGE_ICONS)
endforeach()
# iOS rounds the corners itself, so its icon is the full-bleed maskable one.
snipnet_render_icon(${PROJECT_SOURCE_DIR}/web/icons/icon-maskable.svg ${SNIPNET_WEB_SITE}/icons/apple-touch-icon.png
                    180 SMALL OUTPUTS SNIPNET_PAGE_ICONS)
add_custom_target(snipnet_page_icons DEPENDS ${SNIPNET_PAGE_ICONS})

# The page: with the manifest, icons and the service worker, one static folder.
snipnet_page_program(snipnet_page app/web_main.cpp ${SNIPNET_WEB_SITE})
add_dependencies(snipnet_page snipnet_page_icons)
# The measuring page of the browser test's frame rates, kept out of the site.
snipnet_page_program(snipnet_measure_page bench/web/measure_main.cpp ${CMAKE_BINARY_DIR}/measure)
# The service worker names every file of the build, under a cache named from
# their hashes, so that a new build replaces the cached one.
add_custom_command(TARGET snipnet_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DSITE=${SNIPNET_WEB_SITE}
          -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
          -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  VERBATIM)

enable_testing()
add_subdirectory(tests/wasm)
