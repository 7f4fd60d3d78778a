#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt (as root).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mapfile -t pkgs < <(grep -v '^\s*#' "$here/debian-packages.txt" | grep -v '^\s*$')
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Locales used by the locale tests (generated, not installed: see README).
for loc in de_DE en_US; do
  locale -a 2>/dev/null | grep -qi "^${loc}\.utf8$" || localedef -i "$loc" -f UTF-8 "$loc.UTF-8" 2>/dev/null || true
done
