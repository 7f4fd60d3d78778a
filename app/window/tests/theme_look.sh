#!/usr/bin/env bash
# The window under a desktop's own look paints exactly as under Qt's defaults:
# window_snapshot draws it offscreen once plainly, then with the platform theme
# qt6ct set to a large serif font and its dark colour scheme, then with an
# application style sheet that sets fonts and colours; the PNGs must be the same
# bytes (same pixels, same encoder).
#
#   theme_look.sh WINDOW_SNAPSHOT [KEEP_DIR]
#
# Skipped (exit 77) where qt6ct is not installed. KEEP_DIR keeps the pictures of a
# failed run.
set -u
[ $# -ge 1 ] || { echo "usage: theme_look.sh WINDOW_SNAPSHOT [KEEP_DIR]" >&2; exit 2; }
snapshot="$(realpath -m "$1")"
keep="${2:+$(realpath -m "$2")}"
plugin="$(ls /usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so 2>/dev/null | head -1)"
colors=/usr/share/qt6ct/colors/darker.conf
[ -n "$plugin" ] && [ -f "$colors" ] || { echo "theme: SKIP: qt6ct is not installed"; exit 77; }

work="$(mktemp -d "${TMPDIR:-/tmp}/orvana-theme.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/qt6ct" "$work/run"
mkdir -m 700 "$work/runtime"
cat >"$work/config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
custom_palette=true
color_scheme_path=$colors
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="DejaVu Serif,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
cat >"$work/sheet.qss" <<'QSS'
QLabel, QCheckBox, QListView, QGroupBox { font: 14pt "DejaVu Serif"; color: yellow; background: #202020; }
QSS
# A valid settings file: 59.33 N 18.07 E, UTC+1, not minimized.
printf '30\r\n199\r\n1\r\n13\r\n0\r\n0\r\n0\r\n33\r\n7\r\n1\r\n0\r\n0\r\n' >"$work/run/ovpref.ini"

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
shot() {  # NAME ENV... : one snapshot
  local name="$1"
  shift
  env "$@" "$snapshot" "$work/$name.png" "" "$work/run" 2>"$work/$name.log" ||
    { echo "theme: FAIL: window_snapshot ($name) failed"; cat "$work/$name.log"; exit 1; }
}
shot plain
shot qt6ct QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config"
# The style sheet as Qt takes it from the command line (-stylesheet FILE).
env "$snapshot" "$work/stylesheet.png" "" "$work/run" -stylesheet "$work/sheet.qss" 2>"$work/stylesheet.log" ||
  { echo "theme: FAIL: window_snapshot (style sheet) failed"; exit 1; }

rc=0
for look in qt6ct stylesheet; do
  if cmp -s "$work/plain.png" "$work/$look.png"; then
    echo "theme: $look: the window paints as under Qt's defaults"
  else
    echo "theme: FAIL: $look: the window paints differently"
    rc=1
  fi
done
if [ $rc -ne 0 ] && [ -n "$keep" ]; then mkdir -p "$keep" && cp "$work"/*.png "$keep/"; fi
exit $rc
