# Run by CTest (LayerIncludes): third-party headers sit on the compiler's
# default path, where every target would find them, so this check keeps each
# layer of the layer table (layer_table.cmake), in both builds, to the headers
# of the libraries it may include. Relative includes ("../") are refused too:
# they would step round the layers' include folders. Every source file under
# src/ belongs to a layer. Within scenes, content/ and generators/ include
# nothing from building/ or wiring/, and building/ nothing from wiring/. The
# engine's host face (platform/engine_host.h) stays out of the game: of the
# game's folders only scenes/ itself, which registers the scenes, includes it.
#   cmake -DSOURCE_DIR=<repository> -P check_layer_includes.cmake
cmake_minimum_required(VERSION 3.25)
set(src ${SOURCE_DIR}/src)
include(${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake)

# The rows of `target` (one per build it is in).
function(rows_of target out)
  set(found "")
  foreach(row IN LISTS SNIPNET_LAYER_ROWS)
    if(SNIPNET_ROW_${row}_TARGET STREQUAL target)
      list(APPEND found ${row})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The libraries `row` passes on to whoever links it: those it exposes and
# those exposed by the layers its headers include (its LINK).
function(exposed_by row out)
  set(libraries ${SNIPNET_ROW_${row}_EXPOSES})
  foreach(layer IN LISTS SNIPNET_ROW_${row}_LINK)
    rows_of(${layer} linked)
    foreach(other IN LISTS linked)
      exposed_by(${other} more)
      list(APPEND libraries ${more})
    endforeach()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# The folders of the game, which the host face stays out of.
set(game "keys/*;playfield/*;cutting/*;game/*;menus/*;themes/*;audio/*;onboarding/*;presentation/*;services/*")

set(faults "")
set(covered "")
foreach(row IN LISTS SNIPNET_LAYER_ROWS)
  set(allowed ${SNIPNET_ROW_${row}_USES} ${SNIPNET_ROW_${row}_EXPOSES})
  foreach(layer IN LISTS SNIPNET_ROW_${row}_LINK SNIPNET_ROW_${row}_LINK_PRIVATE)
    rows_of(${layer} linked)
    if(NOT linked)
      string(APPEND faults "\n  the layer ${SNIPNET_ROW_${row}_TARGET} links ${layer}, which the table does not have")
    endif()
    foreach(other IN LISTS linked)
      exposed_by(${other} more)
      list(APPEND allowed ${more})
    endforeach()
  endforeach()
  set(forbidden "")
  foreach(library IN LISTS SNIPNET_LIBRARIES)
    if(NOT library IN_LIST allowed)
      list(APPEND forbidden "${SNIPNET_HEADERS_${library}}")
    endif()
  endforeach()
  string(REPLACE ";" "|" forbidden "${forbidden}")
  foreach(pattern IN LISTS SNIPNET_ROW_${row}_FILES)
    file(GLOB files RELATIVE ${src} ${src}/${pattern})
    foreach(file IN LISTS files)
      if(NOT file MATCHES "\\.(h|cpp|c)$")
        continue()
      endif()
      list(APPEND covered ${file})
      file(STRINGS ${src}/${file} lines REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS lines)
        if(line MATCHES "include[ \t]*<(${forbidden})" OR line MATCHES "include[ \t]*\"\\.\\./")
          string(APPEND faults "\n  src/${file} (${SNIPNET_ROW_${row}_TARGET}): ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# A file in no layer is built by neither build, and checked by nothing here.
file(GLOB_RECURSE sources RELATIVE ${src} ${src}/*.h ${src}/*.cpp ${src}/*.c)
foreach(file IN LISTS sources)
  if(NOT file IN_LIST covered)
    string(APPEND faults "\n  src/${file}: in no layer of the table")
  endif()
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
# Building makes what the wiring connects, never the other way round.
refuse_includes("scenes/building/*" "\"scenes/wiring/")
# The game runs no frames and feeds no input: its host does.
refuse_includes("${game};scenes/*/*" "\"platform/engine_host\\.h\"")

if(faults)
  message(FATAL_ERROR "Includes that cross the layers:${faults}")
endif()
message(STATUS "Every layer includes only what it may")
