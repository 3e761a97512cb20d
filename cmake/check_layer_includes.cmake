# Run by CTest (LayerIncludes): third-party headers sit on the compiler's
# default path, where every target would find them, so this check keeps each
# layer of the layer table (layer_table.cmake), in both builds, to the headers
# of the libraries it may include. Relative includes ("../") are refused too:
# they would step round the layers' include folders. A project header
# ("folder/x.h") comes from the file's own layer or from one it may see: those
# it links (LINK or LINK_PRIVATE) and, through their LINK, those they pass on.
# No layer reaches itself through its links, so every include points down the
# table's order, over the whole include graph and not only over what a build
# compiles. Every source file under src/ belongs to a layer. Within scenes,
# content/ and generators/ include nothing from building/ or wiring/, and
# building/ nothing from wiring/. The engine's host face
# (platform/engine_host.h) stays out of the game: of the game's folders only
# scenes/ itself, which registers the scenes, includes it.
#   cmake -DSOURCE_DIR=<repository> [-DTABLE=<rows>] -P check_layer_includes.cmake
# TABLE: a file of rows (a test's small table) read in place of the table's own.
cmake_minimum_required(VERSION 3.25)
set(src ${SOURCE_DIR}/src)
include(${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake)
if(TABLE)
  set(SNIPNET_LAYER_ROWS "")
  include(${TABLE})
endif()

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

# The layers reached from `row` through the fields `first` of its own row,
# then through the fields `then` of each layer reached, in the builds `row` is
# in. What a layer sees: its LINK and LINK_PRIVATE, then their LINK.
function(reached_from row first then out)
  set(reached "")
  set(queue "")
  foreach(field IN LISTS first)
    list(APPEND queue ${SNIPNET_ROW_${row}_${field}})
  endforeach()
  while(queue)
    list(POP_FRONT queue layer)
    if(layer IN_LIST reached)
      continue()
    endif()
    list(APPEND reached ${layer})
    rows_of(${layer} linked)
    foreach(other IN LISTS linked)
      if(SNIPNET_ROW_${row}_BUILD STREQUAL "both" OR SNIPNET_ROW_${other}_BUILD MATCHES "^(both|${SNIPNET_ROW_${row}_BUILD})$")
        foreach(field IN LISTS then)
          list(APPEND queue ${SNIPNET_ROW_${other}_${field}})
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# The folders of the game, which the host face stays out of.
set(game "keys/*;playfield/*;cutting/*;game/*;menus/*;themes/*;audio/*;onboarding/*;presentation/*;services/*")

# Each row's files, and the layers each header belongs to.
foreach(row IN LISTS SNIPNET_LAYER_ROWS)
  set(files_of_${row} "")
  foreach(pattern IN LISTS SNIPNET_ROW_${row}_FILES)
    file(GLOB files RELATIVE ${src} ${src}/${pattern})
    foreach(file IN LISTS files)
      if(file MATCHES "\\.(h|cpp|c)$")
        list(APPEND files_of_${row} ${file})
      endif()
      if(file MATCHES "\\.h$")
        list(APPEND layers_of_${file} ${SNIPNET_ROW_${row}_TARGET})
      endif()
    endforeach()
  endforeach()
endforeach()

set(faults "")
set(covered "")
foreach(row IN LISTS SNIPNET_LAYER_ROWS)
  set(target ${SNIPNET_ROW_${row}_TARGET})
  reached_from(${row} "LINK;LINK_PRIVATE" "LINK;LINK_PRIVATE" below)
  if(target IN_LIST below)
    list(JOIN below ", " through)
    string(APPEND faults "\n  the layer ${target} reaches itself through its links: ${through}")
  endif()
  reached_from(${row} "LINK;LINK_PRIVATE" "LINK" seen)
  list(APPEND seen ${target})
  string(REPLACE ";" "|" seen_pattern "${seen}")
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
  foreach(file IN LISTS files_of_${row})
    list(APPEND covered ${file})
    file(STRINGS ${src}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "include[ \t]*<(${forbidden})" OR line MATCHES "include[ \t]*\"\\.\\./")
        string(APPEND faults "\n  src/${file} (${target}): ${line}")
      elseif(line MATCHES "include[ \t]*\"([^\"]+)\"")
        # A header of the tree: from a layer this one sees?
        set(header ${CMAKE_MATCH_1})
        set(owners ${layers_of_${header}})
        set(owners_seen ${owners})
        list(FILTER owners_seen INCLUDE REGEX "^(${seen_pattern})$")
        if(owners AND NOT owners_seen)
          list(REMOVE_DUPLICATES owners)
          string(APPEND faults
            "\n  src/${file} (${target}): #include \"${header}\", a header of ${owners}, which ${target} does not link")
        endif()
      endif()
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
