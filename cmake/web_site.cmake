# Completes the page's folder SITE after a link: the manifest, the SVG icon
# and the fonts' licence from SOURCE (the PNG icons are rendered there
# already), the game's LICENSE, and the service worker, whose cache name comes
# from the hashes of every file it caches.
file(COPY ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${SOURCE}/icons/icon.svg DESTINATION ${SITE}/icons)
file(COPY ${LICENSE} DESTINATION ${SITE})
# The fonts are packed in index.data; their licence goes beside it.
file(COPY ${SOURCE}/LICENSE-DejaVu-fonts DESTINATION ${SITE})
set(files index.html index.js index.wasm index.data manifest.webmanifest icons/icon.svg)
file(GLOB icons RELATIVE ${SITE} ${SITE}/icons/*.png)
list(APPEND files ${icons})
set(hashes "")
set(list "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes ${h})
  string(APPEND list "  './${f}',\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SNIPNET_CACHE_VERSION)
set(SNIPNET_CACHED_FILES "${list}")
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
