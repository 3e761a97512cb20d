# The layers, one row each: read by the native build (CMakeLists.txt), the web
# build (cmake/web.cmake) and the include check (check_layer_includes.cmake,
# the LayerIncludes test), so that the three cannot differ.
#
#   snipnet_layer_row(<target> [NATIVE | WEB] FILES <patterns under src/>...
#                     [LINK <layers>...] [LINK_PRIVATE <layers>...]
#                     [USES <libraries>...] [EXPOSES <libraries>...])
#
# NATIVE or WEB: built by that build only (a layer both build has neither; a
# target may have one row of each). LINK: layers whose headers this one's
# headers include (linked PUBLIC); LINK_PRIVATE: layers only its sources use.
# USES: third-party libraries its sources include; EXPOSES: those its headers
# include too, so that whoever links it sees them. A layer may include the
# headers of the libraries it uses or exposes and of those exposed by the
# layers it links (through their own LINK), and no other third-party header.
# Each build says which target stands for a library (SNIPNET_LINK_<library>).

# The third-party libraries, and the headers each brings (what follows
# "#include <", as a regular expression).
set(SNIPNET_LIBRARIES json sqlite sdl fontconfig openal gl stb emscripten hiredis httplib crypto)
set(SNIPNET_HEADERS_json "nlohmann/")
set(SNIPNET_HEADERS_sqlite "sqlite3")
set(SNIPNET_HEADERS_sdl "SDL")
set(SNIPNET_HEADERS_fontconfig "fontconfig/")
set(SNIPNET_HEADERS_openal "AL/")
set(SNIPNET_HEADERS_gl "GL/|GLES|EGL/|KHR/")
set(SNIPNET_HEADERS_stb "stb_")
set(SNIPNET_HEADERS_emscripten "emscripten")
set(SNIPNET_HEADERS_hiredis "hiredis")
set(SNIPNET_HEADERS_httplib "httplib")
set(SNIPNET_HEADERS_crypto "openssl/")

set(SNIPNET_LAYER_ROWS "")
# A row is kept as SNIPNET_ROW_<id>_<field>, its id the target and the build.
macro(snipnet_layer_row target)
  cmake_parse_arguments(_row "NATIVE;WEB" "" "FILES;LINK;LINK_PRIVATE;USES;EXPOSES" ${ARGN})
  if(_row_NATIVE)
    set(_row_build native)
  elseif(_row_WEB)
    set(_row_build web)
  else()
    set(_row_build both)
  endif()
  set(_row_id ${target}_${_row_build})
  list(APPEND SNIPNET_LAYER_ROWS ${_row_id})
  set(SNIPNET_ROW_${_row_id}_TARGET ${target})
  set(SNIPNET_ROW_${_row_id}_BUILD ${_row_build})
  foreach(_row_field FILES LINK LINK_PRIVATE USES EXPOSES)
    set(SNIPNET_ROW_${_row_id}_${_row_field} ${_row_${_row_field}})
  endforeach()
endmacro()

# The engine: objects, behaviours, time and routines, trigger volumes, UI
# widgets, animation, and the interfaces of the services. Names no library.
snipnet_layer_row(snipnet_engine FILES platform/*.h platform/*.cpp)

# Backends, one folder each.
# headless: the virtual-clock backend, services in memory, audio recorded.
snipnet_layer_row(snipnet_headless
  FILES backends/headless/headless_services.* backends/headless/headless_driver.h
  LINK snipnet_engine)
# store: the SQLite preference store and reminder scheduler, and the lease
# that lets one process at a time keep it.
snipnet_layer_row(snipnet_store NATIVE FILES backends/store/sqlite/* backends/store/file_lease/*
  LINK snipnet_engine USES sqlite)
# web_store: the same on a key-value storage (in memory here; localStorage is the page's).
snipnet_layer_row(snipnet_web_store WEB
  FILES backends/store/key_value/key_value_storage.h backends/store/key_value/memory_storage.*
        backends/store/key_value/storage_pref_store.* backends/store/key_value/storage_reminder_scheduler.*
        backends/store/key_value/open_storage_store.* backends/store/key_value/stored_item.*
        backends/store/key_value/item_intake.*
  LINK snipnet_engine USES json)
# headless_store: the headless services over the build's store, for the
# automation interface and the scene tests.
snipnet_layer_row(snipnet_headless_store NATIVE FILES backends/headless/headless_store.*
  LINK snipnet_headless LINK_PRIVATE snipnet_store)
snipnet_layer_row(snipnet_headless_store WEB
  FILES backends/headless/headless_store.h backends/headless/headless_storage_store.cpp
  LINK snipnet_headless LINK_PRIVATE snipnet_web_store)
# gl: the renderer (passes, geometry, font atlas, GL objects, function table).
# Entry points are loaded through the backend's lookup, so only GL's headers are needed.
snipnet_layer_row(snipnet_gl FILES backends/gl/* LINK snipnet_engine USES stb EXPOSES gl)
# openal: the audio device, on OpenAL natively and on Web Audio in the page.
snipnet_layer_row(snipnet_openal FILES backends/openal/* LINK snipnet_engine USES openal)
# desktop: SDL2 window and input, app services, reminder delivery, user data folder.
snipnet_layer_row(snipnet_desktop NATIVE FILES backends/desktop/*
  LINK snipnet_engine snipnet_gl USES sdl fontconfig)
# web: canvas window and input, localStorage, browser services.
snipnet_layer_row(snipnet_web WEB FILES backends/web/* backends/store/key_value/local_storage.*
  LINK snipnet_engine snipnet_gl snipnet_openal snipnet_web_store USES emscripten)

# replay: a game as a replay: the file, the recorder at the host's input
# boundary, the player that feeds a recorded game back through the same path.
snipnet_layer_row(snipnet_replay FILES replay/replay.h replay/replay_format.* replay/replay_recorder.*
  replay/replay_player.* replay/replay_viewer.* replay/score_card.* replay/watch_input.h LINK snipnet_engine)
# The subsystems: the game's behaviours, one folder each, on plain structs. No
# backend, no JSON; each reaches the game controller only through a table of
# its own. Each links only the subsystems below it whose headers it includes.
# keys: the stored keys, one table of name, type, first-run value and reachable range.
snipnet_layer_row(snipnet_keys FILES keys/* LINK snipnet_engine)
# themes: the theme applier (and the box the network moves in) and the market.
snipnet_layer_row(snipnet_themes FILES themes/* LINK snipnet_engine LINK_PRIVATE snipnet_keys)
# onboarding: the first-launch tutorial.
snipnet_layer_row(snipnet_onboarding FILES onboarding/* LINK snipnet_engine LINK_PRIVATE snipnet_keys)
# scoreboard: the board screen, the lose screen's line, the player's identity and names on the board.
snipnet_layer_row(snipnet_scoreboard FILES scoreboard/* LINK snipnet_engine LINK_PRIVATE snipnet_keys)
# services: adverts, privacy and the reminders, coloured from the selected theme.
snipnet_layer_row(snipnet_services FILES services/* LINK snipnet_engine snipnet_themes)
# playfield: the network, its nodes, segments and coins, in the theme's materials.
snipnet_layer_row(snipnet_playfield FILES playfield/* LINK snipnet_engine LINK_PRIVATE snipnet_themes)
# audio: the generative music, on the playfield's shared helpers.
snipnet_layer_row(snipnet_audio FILES audio/* LINK snipnet_engine snipnet_playfield)
# presentation: the layout adapter, the loading screen and the falling background shapes.
snipnet_layer_row(snipnet_presentation FILES presentation/* LINK snipnet_engine LINK_PRIVATE snipnet_themes)
# cutting: the swipe and its activity meter, over the network, the tutorial and the layout adapter.
snipnet_layer_row(snipnet_cutting FILES cutting/*
  LINK snipnet_engine LINK_PRIVATE snipnet_onboarding snipnet_playfield snipnet_presentation snipnet_themes)
# board_client: the game's side of the scores board, run by the host between
# frames: runs sent and queued, boards read, games fetched, over an HttpClient.
snipnet_layer_row(snipnet_board_client FILES board_client/*
  LINK snipnet_replay LINK_PRIVATE snipnet_keys snipnet_scoreboard USES json)
# http: the HttpClient of the desktop and the headless program (a worker thread).
snipnet_layer_row(snipnet_http NATIVE FILES backends/http/* LINK snipnet_engine USES httplib)
# controller: the game controller (Menu) and its operations, over every
# subsystem, which it hands on to the scenes that build and wire them.
snipnet_layer_row(snipnet_controller FILES game/* menus/*
  LINK snipnet_keys snipnet_themes snipnet_onboarding snipnet_scoreboard snipnet_services snipnet_playfield
       snipnet_audio snipnet_presentation snipnet_cutting snipnet_replay)
# scenes: reads content/, synthesises clips and pictures, builds and wires the
# scenes. The only game layer that reads JSON.
snipnet_layer_row(snipnet_scenes FILES scenes/* scenes/*/*
  LINK snipnet_controller LINK_PRIVATE snipnet_headless USES json)
# replay_verify: a replay played headless with the game's own scenes, the referee of its score.
snipnet_layer_row(snipnet_replay_verify FILES replay/replay_verify.*
  LINK snipnet_replay snipnet_scenes snipnet_headless USES json)
# desktop_target: the desktop put together, for the program and the measuring
# program: its engine services (SQLite store, OpenAL audio, SDL app services)
# and the game set up in a window.
snipnet_layer_row(snipnet_desktop_target NATIVE FILES targets/desktop/*
  LINK snipnet_desktop LINK_PRIVATE snipnet_scenes snipnet_store snipnet_openal)
# automation: commands in, JSON state out, over the headless backend or a window.
snipnet_layer_row(snipnet_automation FILES automation/*
  LINK snipnet_scenes snipnet_headless_store snipnet_replay_verify snipnet_board_client EXPOSES json)

# The scores board, a program of its own (snipnet-board).
# board_stores: where it keeps players, runs and boards, behind one interface:
# SQLite in one file, or Redis shared by any number of board processes.
snipnet_layer_row(snipnet_board_stores NATIVE
  FILES board/board_store.h board/open_board_store.* board/sqlite/* board/redis/*
  USES sqlite hiredis)
# board_rules: what a submitted run must be (the request, keys, days; names go by the game's own rule),
# apart from the doors, so that the fuzzers reach it without a server.
snipnet_layer_row(snipnet_board_rules NATIVE FILES board/rules/*
  LINK snipnet_replay LINK_PRIVATE snipnet_controller USES json crypto)
# board: the HTTP doors, the bounds at each, and the pool of referees that
# plays every run again before it counts.
snipnet_layer_row(snipnet_board NATIVE FILES board/server/*
  LINK snipnet_board_stores snipnet_board_rules snipnet_replay_verify USES json httplib)
