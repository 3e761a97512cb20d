# Writes OUT, the characters the UI fonts must draw, for pyftsubset's
# --text-file: every printable ASCII character (the code prints numbers, the
# version and error messages), every character of the content files in
# CONTENT (the screens' texts, wherever they sit in a file) and every
# non-ASCII character written in the sources in SOURCES (texts the code
# composes). Taking whole files rather than picking out text fields means a
# new text, under any key, cannot miss its glyphs.
# JSON \uXXXX escapes in the content go to OUT.unicodes, for --unicodes-file.
set(ascii "")
foreach(code RANGE 32 126)
  string(ASCII ${code} c)
  string(APPEND ascii "${c}")
endforeach()
set(text "${ascii}\n")
set(escapes "")
file(GLOB_RECURSE content_files ${CONTENT}/*.json)
foreach(f ${content_files})
  file(READ ${f} body)
  string(APPEND text "${body}\n")
  string(REGEX MATCHALL "\\\\u[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]" found "${body}")
  foreach(e ${found})
    string(SUBSTRING "${e}" 2 4 hex)
    string(APPEND escapes "U+${hex}\n")
  endforeach()
endforeach()
file(GLOB_RECURSE source_files ${SOURCES}/*.cpp ${SOURCES}/*.h)
# The legacy cipher's alphabet is arithmetic: what it decodes are ints, never drawn.
list(FILTER source_files EXCLUDE REGEX "/services/privacy_alphabet\\.cpp$")
foreach(f ${source_files})
  file(READ ${f} body)
  # UTF-8 sequences hold no ASCII bytes, so a run of other bytes is whole characters.
  string(REGEX MATCHALL "[^\t\n\r -~]+" found "${body}")
  foreach(run ${found})
    string(APPEND text "${run}\n")
  endforeach()
endforeach()
file(WRITE ${OUT} "${text}")
file(WRITE ${OUT}.unicodes "${escapes}")
