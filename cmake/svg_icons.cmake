# PNG icons rendered at build time from the SVG ones (Debian's librsvg2-bin):
#   snipnet_render_icon(<svg> <png> <size> [SMALL] [OUTPUTS <list variable>])
# makes <png>, <size> pixels square, and appends it to the list variable.
# SMALL passes it through pngquant (a palette of up to 256 colours, which
# flat vector art keeps to the eye at a quarter of the bytes), then zopflipng
# (the same pixels, deflated harder: a sixth fewer bytes), for the page's
# download.
find_program(SNIPNET_RSVG_CONVERT rsvg-convert REQUIRED)

function(snipnet_render_icon svg png size)
  cmake_parse_arguments(PARSE_ARGV 3 icon "SMALL" "OUTPUTS" "")
  get_filename_component(folder ${png} DIRECTORY)
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
               COMMAND ${SNIPNET_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${svg})
  if(icon_SMALL)
    find_program(SNIPNET_PNGQUANT pngquant REQUIRED)
    find_program(SNIPNET_ZOPFLIPNG zopflipng REQUIRED)
    list(APPEND commands COMMAND ${SNIPNET_PNGQUANT} --force --strip --speed=1 --quality=70-95
                                 --output=${png} ${png}
                         COMMAND ${SNIPNET_ZOPFLIPNG} -y -m --lossy_transparent ${png} ${png})
  endif()
  add_custom_command(OUTPUT ${png} ${commands} DEPENDS ${svg}
                     COMMENT "Rendering ${size}px icon ${png}" VERBATIM)
  if(icon_OUTPUTS)
    set(${icon_OUTPUTS} ${${icon_OUTPUTS}} ${png} PARENT_SCOPE)
  endif()
endfunction()
