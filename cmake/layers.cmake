# Layers the build enforces. Each library is a layer made of files under src/;
# its headers are reached only through an include folder of its own in the build
# tree, which holds links to exactly those headers under their usual names
# ("backends/gl/gl_renderer.h"). A target sees the headers of the layers it
# links and no others: game code that includes a desktop header does not build.
#
#   snipnet_layer(<target> FILES <patterns under src/>... [LINK <link arguments>...])
#
# Every .h the patterns match is exposed; every .cpp and .c is compiled. The
# patterns are globbed again at build time, so a new file reconfigures the build.
function(snipnet_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FILES;LINK")
  set(src ${PROJECT_SOURCE_DIR}/src)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  set(sources)
  foreach(pattern IN LISTS layer_FILES)
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${src} ${src}/${pattern})
    foreach(file IN LISTS found)
      if(file MATCHES "\\.h$")
        get_filename_component(folder ${root}/${file} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${src}/${file} ${root}/${file} SYMBOLIC COPY_ON_ERROR)
      elseif(file MATCHES "\\.(cpp|c)$")
        list(APPEND sources ${src}/${file})
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "The layer ${target} has no source files: ${layer_FILES}")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  if(layer_LINK)
    target_link_libraries(${target} ${layer_LINK})
  endif()
endfunction()

# Every layer of the table (cmake/layer_table.cmake) that `build` (native or
# web) has, but those named after SKIP (the layers its options leave out).
# Each library a row uses stands for the target SNIPNET_LINK_<library> names
# (empty: the toolchain brings it).
function(snipnet_build_layers build)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SKIP")
  foreach(row IN LISTS SNIPNET_LAYER_ROWS)
    set(target ${SNIPNET_ROW_${row}_TARGET})
    if(NOT SNIPNET_ROW_${row}_BUILD MATCHES "^(both|${build})$" OR target IN_LIST arg_SKIP)
      continue()
    endif()
    set(public ${SNIPNET_ROW_${row}_LINK})
    set(private ${SNIPNET_ROW_${row}_LINK_PRIVATE})
    foreach(kind USES EXPOSES)
      foreach(library IN LISTS SNIPNET_ROW_${row}_${kind})
        if(NOT DEFINED SNIPNET_LINK_${library})
          message(FATAL_ERROR "The layer ${target} uses ${library}, which the ${build} build does not name")
        endif()
        if(kind STREQUAL "EXPOSES")
          list(APPEND public ${SNIPNET_LINK_${library}})
        else()
          list(APPEND private ${SNIPNET_LINK_${library}})
        endif()
      endforeach()
    endforeach()
    snipnet_layer(${target} FILES ${SNIPNET_ROW_${row}_FILES} LINK PUBLIC ${public} PRIVATE ${private})
  endforeach()
  # What every build tells its layers.
  target_compile_definitions(snipnet_engine PUBLIC SNIPNET_VERSION_TEXT="${PROJECT_VERSION}")
  target_compile_definitions(snipnet_scenes PUBLIC SNIPNET_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endfunction()
