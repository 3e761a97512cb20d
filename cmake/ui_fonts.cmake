# The UI fonts the page packs: the DejaVu Sans faces cut down to the glyphs the
# game's texts use (see ui_glyphs.cmake), about 1.5 MB less to download.
# Gives the target snipnet_ui_fonts and, in SNIPNET_UI_FONT_DIR, the two faces
# under their usual file names. Their licence is web/LICENSE-DejaVu-fonts.
find_program(SNIPNET_PYFTSUBSET pyftsubset REQUIRED)  # Debian's fonttools
set(SNIPNET_UI_FONT_DIR ${CMAKE_BINARY_DIR}/ui-fonts)
set(glyphs ${SNIPNET_UI_FONT_DIR}/glyphs.txt)
file(GLOB_RECURSE glyph_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/content/*.json ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${glyphs} ${glyphs}.unicodes
  COMMAND ${CMAKE_COMMAND} -DCONTENT=${PROJECT_SOURCE_DIR}/content -DSOURCES=${PROJECT_SOURCE_DIR}/src
          -DOUT=${glyphs} -P ${PROJECT_SOURCE_DIR}/cmake/ui_glyphs.cmake
  DEPENDS ${glyph_sources} ${PROJECT_SOURCE_DIR}/cmake/ui_glyphs.cmake
  COMMENT "Listing the glyphs of the game's texts" VERBATIM)

set(SNIPNET_UI_FONTS "")
# Cuts the face `source` down into `name` in the fonts' folder.
function(snipnet_subset_font source name)
  set(subset ${SNIPNET_UI_FONT_DIR}/${name})
  # kern: the atlas kerns pairs (from GPOS, which the faces have); no hinting: the glyphs are baked as distance
  # fields; the missing-glyph box keeps its outline.
  add_custom_command(OUTPUT ${subset}
    COMMAND ${SNIPNET_PYFTSUBSET} ${source} --text-file=${glyphs} --unicodes-file=${glyphs}.unicodes
            --layout-features=kern --no-hinting --notdef-outline --output-file=${subset}
    DEPENDS ${source} ${glyphs} ${glyphs}.unicodes
    COMMENT "Cutting ${name} down to the game's glyphs" VERBATIM)
  set(SNIPNET_UI_FONTS ${SNIPNET_UI_FONTS} ${subset} PARENT_SCOPE)
endfunction()
snipnet_subset_font(${SNIPNET_FONT_SOURCE} DejaVuSans.ttf)
snipnet_subset_font(${SNIPNET_FONT_BOLD_SOURCE} DejaVuSans-Bold.ttf)
add_custom_target(snipnet_ui_fonts DEPENDS ${SNIPNET_UI_FONTS})
