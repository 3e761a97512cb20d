# The web build (Emscripten): the game on a page, and the suites that need no
# window run as wasm under Node. Needs neither SDL2 nor SQLite.
set(SNIPNET_WEB_FLAGS -fwasm-exceptions)  # without them a thrown error aborts the page
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers ${SNIPNET_WEB_FLAGS})
add_link_options(${SNIPNET_WEB_FLAGS} -sALLOW_MEMORY_GROWTH=1)

# Header-only libraries of the build machine, seen without the rest of its /usr/include.
set(SNIPNET_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${SNIPNET_HOST_HEADERS})
foreach(dir nlohmann stb)
  if(NOT EXISTS ${SNIPNET_HOST_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${SNIPNET_HOST_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(snipnet_host_headers INTERFACE)
target_include_directories(snipnet_host_headers SYSTEM INTERFACE ${SNIPNET_HOST_HEADERS} ${SNIPNET_HOST_HEADERS}/stb)

set(SNIPNET_VERSION_TEXT "${PROJECT_VERSION}")
set(SNIPNET_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "UI font packed into the page")
set(SNIPNET_FONT_BOLD_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "Bold UI font packed into the page")
set(SNIPNET_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the static page is put")

function(snipnet_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Engine layer and headless backend.
file(GLOB SNIPNET_PLATFORM_SRC CONFIGURE_DEPENDS src/platform/*.cpp src/platform/headless/headless_services.cpp)
add_library(snipnet_platform STATIC ${SNIPNET_PLATFORM_SRC})
target_include_directories(snipnet_platform PUBLIC src)
target_compile_definitions(snipnet_platform PUBLIC SNIPNET_VERSION_TEXT="${SNIPNET_VERSION_TEXT}")

# The preference store and reminders on a key-value storage (localStorage on the page).
add_library(snipnet_web_store STATIC
  src/platform/web/memory_storage.cpp src/platform/web/fallback_storage.cpp
  src/platform/web/storage_pref_store.cpp src/platform/web/storage_reminder_scheduler.cpp)
target_link_libraries(snipnet_web_store PUBLIC snipnet_platform PRIVATE snipnet_host_headers)

# The game.
snipnet_sources(SNIPNET_GAME_SRC
  src/playfield/*.cpp src/cutting/*.cpp src/game/*.cpp src/menus/*.cpp src/themes/*.cpp
  src/audio/*.cpp src/onboarding/*.cpp src/presentation/*.cpp src/services/*.cpp src/scenes/*.cpp src/scenes/*/*.cpp)
add_library(snipnet_game STATIC ${SNIPNET_GAME_SRC})
target_link_libraries(snipnet_game PUBLIC snipnet_platform PRIVATE snipnet_host_headers)
target_compile_definitions(snipnet_game PUBLIC SNIPNET_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")

# The automation interface, its headless sessions on the storage store.
snipnet_sources(SNIPNET_AUTOMATION_SRC src/automation/*.cpp)
add_library(snipnet_automation STATIC ${SNIPNET_AUTOMATION_SRC} src/platform/headless/headless_storage_store.cpp)
target_link_libraries(snipnet_automation PUBLIC snipnet_game snipnet_web_store snipnet_host_headers)

# The page's backend: canvas, WebGL 2 renderer, Web Audio through OpenAL, localStorage.
snipnet_sources(SNIPNET_GL_SRC src/platform/gl/*.cpp)
add_library(snipnet_web STATIC ${SNIPNET_GL_SRC}
  src/platform/web/canvas_window.cpp src/platform/web/canvas_input.cpp src/platform/web/local_storage.cpp
  src/platform/web/web_app_services.cpp src/platform/web/web_services.cpp
  src/platform/desktop/openal_audio_device.cpp src/platform/desktop/png_file.cpp)
target_link_libraries(snipnet_web PUBLIC snipnet_web_store PRIVATE snipnet_host_headers)
target_compile_definitions(snipnet_web PRIVATE
  SNIPNET_FONT_PATH="/fonts/DejaVuSans.ttf" SNIPNET_FONT_BOLD_PATH="/fonts/DejaVuSans-Bold.ttf")

# The page: index.html with its script, wasm and data file, the manifest,
# icons and the service worker, all in one static folder.
add_executable(snipnet_page app/web_main.cpp)
target_link_libraries(snipnet_page PRIVATE snipnet_automation snipnet_web snipnet_game)
set_target_properties(snipnet_page PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${SNIPNET_WEB_SITE})
set(SNIPNET_SHELL ${CMAKE_SOURCE_DIR}/web/shell.html)
target_link_options(snipnet_page PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
  -sMINIFY_HTML=0 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--shell-file ${SNIPNET_SHELL}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${SNIPNET_FONT_SOURCE}@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${SNIPNET_FONT_BOLD_SOURCE}@/fonts/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE SNIPNET_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET snipnet_page APPEND PROPERTY LINK_DEPENDS ${SNIPNET_SHELL} ${SNIPNET_CONTENT_FILES})
file(GLOB SNIPNET_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/icons/*)
# The service worker names every file of the build and a cache made from their
# hashes, so a new build replaces the cached one.
add_custom_command(TARGET snipnet_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DSITE=${SNIPNET_WEB_SITE}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  VERBATIM)

enable_testing()
add_subdirectory(tests/wasm)
