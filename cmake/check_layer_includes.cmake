# Run by CTest (LayerIncludes): third-party headers sit on the compiler's
# default path, where every target would find them, so this check keeps each
# layer to the libraries it links. Relative includes ("../") are refused too:
# they would step round the layers' include folders. Within scenes, content/ and
# generators/ include nothing from building/ or wiring/. The engine's host face
# (platform/engine_host.h) stays out of the game: of the game's folders only
# scenes/ itself, which registers the scenes, includes it.
#   cmake -DSOURCE_DIR=<repository> -P check_layer_includes.cmake
set(src ${SOURCE_DIR}/src)
set(json "nlohmann/")
set(sdl "SDL|fontconfig/")
set(openal "AL/")
set(gl "GL/|GLES|EGL/|KHR/")
set(sqlite "sqlite3")
set(stb "stb_")
set(game "keys/*,playfield/*,cutting/*,game/*,menus/*,themes/*,audio/*,onboarding/*,presentation/*,services/*")

# <files under src/, comma-separated> | <third-party headers the layer may not include>
set(rules
  "platform/*.h,platform/*.cpp|${json}|${sdl}|${openal}|${gl}|${sqlite}|${stb}"
  "backends/headless/*|${json}|${sdl}|${openal}|${gl}|${sqlite}|${stb}"
  "backends/store/sqlite/*|${json}|${sdl}|${openal}|${gl}|${stb}"
  "backends/gl/*|${json}|${sdl}|${openal}|${sqlite}"
  "backends/openal/*|${json}|${sdl}|${gl}|${sqlite}|${stb}"
  "backends/desktop/*|${json}|${openal}|${sqlite}|${stb}"
  "${game}|${json}|${sdl}|${openal}|${gl}|${sqlite}|${stb}"
  "scenes/*,scenes/*/*|${sdl}|${openal}|${gl}|${sqlite}|${stb}"
  "automation/*|${sdl}|${openal}|${gl}|${sqlite}|${stb}")

set(faults "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts patterns)
  string(REPLACE ";" "|" forbidden "${parts}")
  string(REPLACE "," ";" patterns "${patterns}")
  foreach(pattern IN LISTS patterns)
    file(GLOB files RELATIVE ${src} ${src}/${pattern})
    foreach(file IN LISTS files)
      if(NOT file MATCHES "\\.(h|cpp|c)$")
        continue()
      endif()
      file(STRINGS ${src}/${file} lines REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS lines)
        if(line MATCHES "include[ \t]*<(${forbidden})" OR line MATCHES "include[ \t]*\"\\.\\./")
          string(APPEND faults "\n  src/${file}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
# Adds to the faults every include line, in the files `patterns` match, that
# names a header matching `header` (a regular expression, quotes included).
function(refuse_includes patterns header)
  foreach(pattern IN LISTS patterns)
    file(GLOB files RELATIVE ${src} ${src}/${pattern})
    foreach(file IN LISTS files)
      file(STRINGS ${src}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*${header}")
      foreach(line IN LISTS lines)
        string(APPEND faults "\n  src/${file}: ${line}")
      endforeach()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Inside scenes: reading content and generating clips and pictures build nothing.
refuse_includes("scenes/content/*;scenes/generators/*" "\"scenes/(building|wiring)/")
# The game runs no frames and feeds no input: its host does.
string(REPLACE "," ";" game "${game}")
refuse_includes("${game};scenes/*/*" "\"platform/engine_host\\.h\"")

if(faults)
  message(FATAL_ERROR "Includes that cross the layers:${faults}")
endif()
message(STATUS "Every layer includes only what it links")
