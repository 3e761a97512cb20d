# Run by CTest (LayerIncludes): third-party headers sit on the compiler's
# default path, where every target would find them, so this check keeps each
# layer to the libraries it links. Relative includes ("../") are refused too:
# they would step round the layers' include folders. Within scenes, content/ and
# generators/ include nothing from building/ or wiring/, and building/ nothing
# from wiring/.
#   cmake -DSOURCE_DIR=<repository> -P check_layer_includes.cmake
set(src ${SOURCE_DIR}/src)
set(json "nlohmann/")
set(sdl "SDL|fontconfig/")
set(openal "AL/")
set(gl "GL/|GLES|EGL/|KHR/")
set(sqlite "sqlite3")
set(stb "stb_")

# <files under src/, comma-separated> | <third-party headers the layer may not include>
set(rules
  "platform/*.h,platform/*.cpp|${json}|${sdl}|${openal}|${gl}|${sqlite}|${stb}"
  "backends/headless/*|${json}|${sdl}|${openal}|${gl}|${sqlite}|${stb}"
  "backends/store/sqlite/*|${json}|${sdl}|${openal}|${gl}|${stb}"
  "backends/gl/*|${json}|${sdl}|${openal}|${sqlite}"
  "backends/openal/*|${json}|${sdl}|${gl}|${sqlite}|${stb}"
  "backends/desktop/*|${json}|${openal}|${sqlite}|${stb}"
  "keys/*,playfield/*,cutting/*,themes/*,audio/*,onboarding/*,presentation/*,services/*|${json}|${sdl}|${openal}|${gl}|${sqlite}|${stb}"
  "game/*,menus/*|${json}|${sdl}|${openal}|${gl}|${sqlite}|${stb}"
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
# Inside scenes: reading content and generating clips and pictures build
# nothing, and building makes what the wiring connects, never the other way.
foreach(rule "scenes/content/*|building|wiring" "scenes/generators/*|building|wiring" "scenes/building/*|wiring")
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts pattern)
  string(REPLACE ";" "|" forbidden "${parts}")
  file(GLOB files RELATIVE ${src} ${src}/${pattern})
  foreach(file IN LISTS files)
    file(STRINGS ${src}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"scenes/(${forbidden})/")
    foreach(line IN LISTS lines)
      string(APPEND faults "\n  src/${file}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that cross the layers:${faults}")
endif()
message(STATUS "Every layer includes only what it links")
