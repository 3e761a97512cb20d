#!/usr/bin/env bash
# Checks of what `cmake --install` and the Debian package deliver, run by CTest:
#   install_checks.sh CHECK BUILD_DIR SCRATCH_DIR
# `tree` installs into a staging prefix and moves it elsewhere; the other
# checks look at the moved tree, or build and inspect the .deb.
set -euo pipefail

check="$1" build="$2" scratch="$3"
app_id=com.snipnet.Snipnet
moved="$scratch/moved"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -f "$1" ] || fail "missing $1"; }
# Runs `quit` through the automation interface of a program; prints its answer.
answer_quit() { echo quit | "$@" 2>&1; }

case "$check" in
  tree)
    rm -rf "$scratch"
    mkdir -p "$scratch"
    cmake --install "$build" --prefix "$scratch/staging" >/dev/null
    mv "$scratch/staging" "$moved"
    ;;

  layout)
    expect_file "$moved/bin/snipnet"
    [ -x "$moved/bin/snipnet" ] || fail "bin/snipnet is not executable"
    for f in game.json themes.json network.json sounds.json pictures.json ui/menu.json; do
      expect_file "$moved/share/snipnet/content/$f"
    done
    expect_file "$moved/share/applications/$app_id.desktop"
    expect_file "$moved/share/icons/hicolor/scalable/apps/$app_id.svg"
    # The fixed sizes are PNG pictures of their own size.
    for size in 16 24 32 48 64 128 256 512; do
      png="$moved/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
      expect_file "$png"
      info="$(file -b "$png")"
      case "$info" in "PNG image data, $size x $size,"*) ;; *) fail "$png is not a ${size}px PNG: $info" ;; esac
    done
    expect_file "$moved/share/metainfo/$app_id.metainfo.xml"
    grep -q "<project_license>MIT</project_license>" "$moved/share/metainfo/$app_id.metainfo.xml" ||
      fail "the metadata names no project licence"
    grep -qx "License: MIT" "$moved/share/doc/snipnet/copyright" || fail "share/doc/snipnet/copyright"
    # The entry names the icon and the program that are installed.
    grep -qx "Icon=$app_id" "$moved/share/applications/$app_id.desktop" || fail "desktop entry icon"
    grep -qx "Exec=snipnet %f" "$moved/share/applications/$app_id.desktop" || fail "desktop entry Exec"
    # The entry opens the replay files whose type the install declares.
    grep -qx "MimeType=application/x-snipnet-replay;" "$moved/share/applications/$app_id.desktop" ||
      fail "desktop entry MimeType"
    expect_file "$moved/share/mime/packages/$app_id.xml"
    grep -q 'type="application/x-snipnet-replay"' "$moved/share/mime/packages/$app_id.xml" ||
      fail "the replay file type is not declared"
    ;;

  desktop-entry)
    desktop-file-validate "$moved/share/applications/$app_id.desktop"
    ;;

  metainfo)
    appstreamcli validate --no-net "$moved/share/metainfo/$app_id.metainfo.xml"
    ;;

  moved-tree-starts)
    out="$(answer_quit "$moved/bin/snipnet" --headless --control --prefs :memory:)"
    [ "$out" = '{"ok":true}' ] || fail "the moved install answered: $out"
    # It read the content beside itself, not the source tree's: a copy with a
    # broken content file fails naming that file, and --content still overrides.
    broken="$scratch/broken"
    rm -rf "$broken"
    cp -a "$moved" "$broken"
    echo '{ not json' >"$broken/share/snipnet/content/themes.json"
    if out="$(answer_quit "$broken/bin/snipnet" --headless --control --prefs :memory:)"; then
      fail "a broken installed content folder was not noticed: $out"
    fi
    case "$out" in *"$broken/share/snipnet/content/themes.json"*) ;; *) fail "unexpected error: $out" ;; esac
    out="$(answer_quit "$broken/bin/snipnet" --headless --control --prefs :memory: \
             --content "$moved/share/snipnet/content")"
    [ "$out" = '{"ok":true}' ] || fail "--content did not override: $out"
    ;;

  moved-tree-window)
    if [ -z "${DISPLAY:-}" ]; then echo "no X display: skipped"; exit 77; fi
    # A window needs the UI fonts too.
    out="$(answer_quit "$moved/bin/snipnet" --control --prefs :memory:)"
    case "$out" in *'{"ok":true}'*) ;; *) fail "the moved install's window answered: $out" ;; esac
    ;;

  missing-fonts)
    if [ -z "${DISPLAY:-}" ]; then echo "no X display: skipped"; exit 77; fi
    # A fontconfig that knows only the regular face: the message names the
    # missing bold face and the package that has it, and the program fails.
    fonts="$scratch/fonts-regular-only"
    mkdir -p "$fonts/files"
    regular="$(fc-match -f '%{file}' 'DejaVu Sans:weight=regular')"
    cp "$regular" "$fonts/files/"
    printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
      "$fonts/files" "$fonts/cache" >"$fonts/fonts.conf"
    if out="$(echo quit | FONTCONFIG_FILE="$fonts/fonts.conf" "$moved/bin/snipnet" --control --prefs :memory: 2>&1)"; then
      fail "started without its bold font: $out"
    fi
    grep -q "DejaVu Sans Bold (DejaVuSans-Bold.ttf) was not found; install the Debian package fonts-dejavu-core" \
      <<<"$out" || fail "unexpected message: $out"
    ;;

  deb)
    out_dir="$scratch/deb"
    rm -rf "$out_dir"
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out_dir" >/dev/null
    deb="$(ls "$out_dir"/snipnet_*.deb)"
    contents="$(dpkg-deb -c "$deb" | awk '{ print $6 }')"
    for f in ./usr/bin/snipnet ./usr/share/snipnet/content/game.json \
             "./usr/share/applications/$app_id.desktop" \
             "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
             "./usr/share/icons/hicolor/256x256/apps/$app_id.png" \
             ./usr/share/doc/snipnet/copyright \
             "./usr/share/metainfo/$app_id.metainfo.xml"; do
      grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
    done
    depends="$(dpkg-deb -f "$deb" Depends)"
    for p in libsdl2-2.0-0 libopenal1 libsqlite3-0 libfontconfig1 libgl1 fonts-dejavu-core; do
      grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
    done
    # Unpacked into a throwaway root, the packaged program starts.
    root="$scratch/deb-root"
    rm -rf "$root"
    dpkg-deb -x "$deb" "$root"
    out="$(answer_quit "$root/usr/bin/snipnet" --headless --control --prefs :memory:)"
    [ "$out" = '{"ok":true}' ] || fail "the packaged program answered: $out"
    ;;

  *)
    fail "unknown check $check"
    ;;
esac
