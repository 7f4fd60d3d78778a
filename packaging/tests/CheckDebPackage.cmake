# Builds the Debian package with cpack, unpacks it into a scratch root with
# dpkg-deb -x (nothing is installed on the machine), and checks what a user would
# get: the control fields, the file list, the programs running from the unpacked
# location, the desktop entry, the AppStream file, the icons and the manual pages.
#
# cmake -DCPACK=... -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DBUILT_ALMANAC=...
#       -DDAY_FIELDS=... (orvana-day-fields: the day-field table's keys)
#       -DWITH_WINDOW=ON|OFF -DAPP_ID=... -DICON_NAME=... -DICON_SIZES=a;b
#       -DMAN_PAGES=a;b -DDPKG_DEB=... -DDPKG_SHLIBDEPS=... -DDESKTOP_FILE_VALIDATE=...
#       -DAPPSTREAMCLI=... [-DGROFF=...] -P CheckDebPackage.cmake
cmake_minimum_required(VERSION 3.22)

set(failures 0)
# Reports one failed check and goes on, so one run names every problem.
macro(fail message)
  message(SEND_ERROR "FAIL: ${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

# ---- tools -------------------------------------------------------------------------------
foreach(tool IN ITEMS "DPKG_DEB;dpkg" "DPKG_SHLIBDEPS;dpkg-dev" "DESKTOP_FILE_VALIDATE;desktop-file-utils"
                      "APPSTREAMCLI;appstream")
  list(GET tool 0 var)
  list(GET tool 1 package)
  if(NOT ${var} OR NOT EXISTS "${${var}}")
    message(FATAL_ERROR "${var} not found: install the Debian package ${package} (tools/debian-packages.txt)")
  endif()
endforeach()

# ---- build the package ---------------------------------------------------------------------
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/out" "${WORK_DIR}/root")
execute_process(
  COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/out"
  WORKING_DIRECTORY "${BUILD_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE cpack_out ERROR_VARIABLE cpack_out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}):\n${cpack_out}")
endif()
file(GLOB debs "${WORK_DIR}/out/*.deb")
list(LENGTH debs deb_count)
if(NOT deb_count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK_DIR}/out, found ${deb_count}:\n${cpack_out}")
endif()
message(STATUS "package: ${debs}")

# ---- control fields ----------------------------------------------------------------------------
macro(deb_field var field)
  execute_process(COMMAND "${DPKG_DEB}" --field "${debs}" "${field}"
                  OUTPUT_VARIABLE ${var} OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT (rc EQUAL 0))
    fail("dpkg-deb --field ${field}")
  endif()
endmacro()
deb_field(pkg_name Package)
deb_field(pkg_version Version)
deb_field(pkg_depends Depends)
deb_field(pkg_maintainer Maintainer)
message(STATUS "Depends: ${pkg_depends}")
if(NOT (pkg_name STREQUAL "orvana"))
  fail("package name '${pkg_name}'")
endif()
if(NOT (pkg_version STREQUAL "${VERSION}-1"))
  fail("package version '${pkg_version}', want ${VERSION}-1")
endif()
if(NOT (pkg_maintainer STREQUAL "Orvana maintainers <orvana@localhost>"))
  fail("maintainer '${pkg_maintainer}'")
endif()
# dpkg-shlibdeps names the C and C++ run-time libraries with their minimum versions.
if(NOT (pkg_depends MATCHES "(^|, )libc6 \\(>= "))
  fail("Depends lacks a versioned libc6: '${pkg_depends}'")
endif()
# orvana-almanac has its C++ run time linked in; the window links the shared one.
if(WITH_WINDOW AND NOT (pkg_depends MATCHES "(^|, )libstdc\\+\\+6 \\(>= "))
  fail("Depends lacks libstdc++6: '${pkg_depends}'")
endif()
if(NOT (pkg_depends MATCHES "(^|, )libcctz2( |,|$)" AND pkg_depends MATCHES "(^|, )tzdata(,|$)"))
  fail("Depends lacks libcctz2 or tzdata (orvana-almanac --tz): '${pkg_depends}'")
endif()
if(NOT (pkg_depends MATCHES "(^|, )libical3(,|$)"))
  fail("Depends lacks libical3 (orvana-almanac --format ics loads it): '${pkg_depends}'")
endif()
# The cities (dlopen, unseen by dpkg-shlibdeps) and their translated names.
deb_field(pkg_recommends Recommends)
if(NOT (pkg_depends MATCHES "(^|, )libgeonames0(,|$)"))
  fail("Depends lacks libgeonames0 (places, --place, FIND PLACE): '${pkg_depends}'")
endif()
if(NOT (pkg_recommends MATCHES "(^|, )libgeonames-common(,|$)"))
  fail("Recommends lacks libgeonames-common: '${pkg_recommends}'")
endif()
if(WITH_WINDOW)
  if(NOT (pkg_depends MATCHES "(^|, )libqt6widgets6 "))
    fail("Depends lacks libqt6widgets6: '${pkg_depends}'")
  endif()
  if(NOT (pkg_depends MATCHES "(^|, )qt6-qpa-plugins(,|$)"))
    fail("Depends lacks qt6-qpa-plugins: '${pkg_depends}'")
  endif()
endif()

# Every file lies under /usr; nothing from the build machine's paths.
execute_process(COMMAND "${DPKG_DEB}" --contents "${debs}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT (rc EQUAL 0))
  fail("dpkg-deb --contents")
endif()
string(REGEX MATCHALL "\\./[^\n]*" paths "${listing}")
foreach(p IN LISTS paths)
  if(NOT (p STREQUAL "./" OR p MATCHES "^\\./usr/"))
    fail("file outside /usr: ${p}")
  endif()
endforeach()

# ---- unpack into the scratch root ------------------------------------------------------------
set(root "${WORK_DIR}/root")
execute_process(COMMAND "${DPKG_DEB}" -x "${debs}" "${root}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${err}")
endif()

set(expected_files
  "usr/bin/orvana-almanac"
  "usr/share/doc/orvana/README.md"
  "usr/share/doc/orvana/copyright"
  "usr/share/doc/orvana/packaging/screenshots/orvana.png")
foreach(page IN LISTS MAN_PAGES)
  list(APPEND expected_files "usr/share/man/man1/${page}.1.gz")
endforeach()
if(WITH_WINDOW)
  list(APPEND expected_files
    "usr/bin/orvana"
    "usr/share/applications/${APP_ID}.desktop"
    "usr/share/metainfo/${APP_ID}.metainfo.xml"
    # The window's languages besides English.
    "usr/share/orvana/translations/orvana_de.qm"
    "usr/share/orvana/translations/orvana_sv.qm")
  foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected_files "usr/share/icons/hicolor/${size}x${size}/apps/${ICON_NAME}.png")
  endforeach()
endif()
foreach(f IN LISTS expected_files)
  if(NOT (EXISTS "${root}/${f}"))
    fail("not installed: /${f}")
  endif()
endforeach()

# No run-time library search path: the libraries come from the system's folders
# only (an empty entry would even mean the current directory).
if(READELF AND EXISTS "${READELF}")
  set(programs "usr/bin/orvana-almanac")
  if(WITH_WINDOW)
    list(APPEND programs "usr/bin/orvana")
  endif()
  foreach(program IN LISTS programs)
    if(EXISTS "${root}/${program}")
      execute_process(COMMAND "${READELF}" -d "${root}/${program}" OUTPUT_VARIABLE dyn RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0 OR dyn MATCHES "\\((RPATH|RUNPATH)\\)")
        string(REGEX MATCH "[^\n]*(RPATH|RUNPATH)[^\n]*" line "${dyn}")
        fail("/${program} has a library search path: ${line}")
      endif()
    endif()
  endforeach()
else()
  message(STATUS "readelf not found: library search paths not checked")
endif()

# ---- the installed command-line tool ---------------------------------------------------------
set(almanac "${root}/usr/bin/orvana-almanac")
execute_process(COMMAND "${almanac}" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT (rc EQUAL 0))
  fail("orvana-almanac --version exited ${rc}: ${err}")
endif()
if(NOT (out STREQUAL "orvana-almanac ${VERSION}\n"))
  fail("orvana-almanac --version printed '${out}'")
endif()

execute_process(COMMAND "${almanac}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT (rc EQUAL 0))
  fail("orvana-almanac --help exited ${rc}")
endif()
foreach(verb IN ITEMS seasons day month)
  if(NOT (out MATCHES "Example: orvana-almanac ${verb} "))
    fail("--help shows no example of '${verb}'")
  endif()
endforeach()

# Run from a directory without ovpref.ini, so nothing but the arguments counts.
execute_process(
  COMMAND "${almanac}" day --lat 59.33 --lon 18.07 --date 2000-01-14 --json
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE day_json ERROR_VARIABLE err)
if(NOT (rc EQUAL 0))
  fail("orvana-almanac day exited ${rc}: ${err}")
endif()
string(JSON n ERROR_VARIABLE json_err LENGTH "${day_json}")
if(json_err)
  message(SEND_ERROR "FAIL: day --json is not JSON (${json_err}):\n${day_json}")
  math(EXPR failures "${failures} + 1")
else()
  # The keys of the day-field table, in their order.
  execute_process(COMMAND "${DAY_FIELDS}" day-json RESULT_VARIABLE fields_rc
                  OUTPUT_VARIABLE want_keys OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT (fields_rc EQUAL 0) OR want_keys STREQUAL "")
    fail("orvana-day-fields day-json gave no keys (${fields_rc})")
  endif()
  string(REPLACE "\n" ";" want_keys "${want_keys}")
  # (CMake's reader sorts the members, so the order is checked on the text.)
  list(LENGTH want_keys want_n)
  if(NOT n EQUAL want_n)
    fail("day --json has ${n} keys, wanted ${want_n}:\n${day_json}")
  endif()
  set(previous -1)
  foreach(k IN LISTS want_keys)
    string(FIND "${day_json}" "\n  \"${k}\": " at)
    if(at LESS_EQUAL previous)
      fail("day --json: key ${k} missing or out of order")
    endif()
    set(previous ${at})
  endforeach()
  string(JSON date GET "${day_json}" date)
  string(JSON lat GET "${day_json}" latitude)
  string(JSON lon GET "${day_json}" longitude)
  string(JSON day_number GET "${day_json}" day_number)
  string(JSON new_moon GET "${day_json}" new_moon 0)
  string(JSON full_moon GET "${day_json}" full_moon 0)
  if(NOT (date STREQUAL "2000-01-14"))
    fail("date ${date}")
  endif()
  if(NOT (lat EQUAL 59.33 AND lon EQUAL 18.07))
    fail("place ${lat} ${lon}")
  endif()
  # Julian day number of 2000-01-14 (2000 January 1.5 is JD 2451545.0).
  if(NOT (day_number EQUAL 2451558))
    fail("day_number ${day_number}")
  endif()
  # January 2000 had its new moon on the 6th and its full moon (an eclipse) on the 21st.
  if(NOT (new_moon EQUAL 6 AND full_moon EQUAL 21))
    fail("quarters: new ${new_moon}, full ${full_moon}")
  endif()
endif()

# The unpacked program gives exactly what the build tree's does.
foreach(args IN ITEMS
        "day;--date;2000-01-14;--time;12:00;--lat;59.33;--lon;18.07;--offset;1;--json"
        "month;--year;2012;--month;8;--state;Bayern;--json"
        "seasons;--year;2000;--json")
  execute_process(COMMAND "${almanac}" ${args} WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE rc1 OUTPUT_VARIABLE out1)
  execute_process(COMMAND "${BUILT_ALMANAC}" ${args} WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE rc2 OUTPUT_VARIABLE out2)
  if(NOT (rc1 EQUAL 0 AND rc1 EQUAL rc2 AND out1 STREQUAL out2))
    fail("installed and built orvana-almanac differ for: ${args}")
  endif()
endforeach()

# ---- the window's desktop files and icons ---------------------------------------------------
if(WITH_WINDOW)
  # --help and --version answer without a display: with none set, a window the
  # program tried to open would end it with an error instead.
  foreach(option IN ITEMS --version --help)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
              "${root}/usr/bin/orvana" ${option}
      WORKING_DIRECTORY "${WORK_DIR}" TIMEOUT 60
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      fail("orvana ${option} exited '${rc}': ${err}")
    elseif(option STREQUAL "--version" AND NOT out STREQUAL "orvana ${VERSION}\n")
      fail("orvana --version printed '${out}'")
    elseif(option STREQUAL "--help" AND NOT out MATCHES "ovpref\\.ini")
      fail("orvana --help does not name ovpref.ini: '${out}'")
    endif()
  endforeach()

  set(desktop "${root}/usr/share/applications/${APP_ID}.desktop")
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "desktop-file-validate: ${rc} ${out}")
  # Hints pass: listing both main categories Education and Science draws one.
  if(NOT (rc EQUAL 0 AND NOT out MATCHES "(error|warning):"))
    fail("desktop-file-validate:\n${out}")
  endif()
  file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
  file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
  if(NOT (exec_line STREQUAL "Exec=orvana" AND EXISTS "${root}/usr/bin/orvana"))
    fail("desktop ${exec_line}")
  endif()
  if(NOT (icon_line STREQUAL "Icon=${ICON_NAME}"))
    fail("desktop ${icon_line}")
  endif()

  set(metainfo "${root}/usr/share/metainfo/${APP_ID}.metainfo.xml")
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${metainfo}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "appstreamcli validate: ${rc} ${out}")
  if(NOT (rc EQUAL 0))
    fail("appstreamcli validate --no-net:\n${out}")
  endif()
  file(READ "${metainfo}" meta)
  if(NOT (meta MATCHES "<release version=\"${VERSION}\""))
    fail("metainfo names no release ${VERSION}")
  endif()
  if(meta MATCHES "<url|<screenshot")
    fail("metainfo names a web address or a screenshot")
  endif()
  # The tree as a software centre reads it: metainfo, desktop entry and icon together.
  execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${root}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "appstreamcli validate-tree: ${rc} ${out}")
  if(NOT (rc EQUAL 0))
    fail("appstreamcli validate-tree --no-net:\n${out}")
  endif()

  # Each hicolor icon is a PNG of its folder's size (width and height at bytes 16..23).
  foreach(size IN LISTS ICON_SIZES)
    set(icon "${root}/usr/share/icons/hicolor/${size}x${size}/apps/${ICON_NAME}.png")
    if(EXISTS "${icon}")
      file(READ "${icon}" head LIMIT 24 HEX)
      string(SUBSTRING "${head}" 0 16 magic)
      string(SUBSTRING "${head}" 32 8 w_hex)
      string(SUBSTRING "${head}" 40 8 h_hex)
      math(EXPR w "0x${w_hex}")
      math(EXPR h "0x${h_hex}")
      if(NOT (magic STREQUAL "89504e470d0a1a0a" AND w EQUAL size AND h EQUAL size))
        fail("icon ${size}x${size} is ${w}x${h} (${magic})")
      endif()
    endif()
  endforeach()
endif()

# ---- manual pages ---------------------------------------------------------------------------
foreach(page IN LISTS MAN_PAGES)
  set(gz "${root}/usr/share/man/man1/${page}.1.gz")
  if(NOT EXISTS "${gz}")
    continue()
  endif()
  execute_process(COMMAND gzip -dc "${gz}" OUTPUT_FILE "${WORK_DIR}/${page}.1" RESULT_VARIABLE rc)
  if(NOT (rc EQUAL 0))
    fail("${page}.1.gz is not gzip")
  endif()
  file(READ "${WORK_DIR}/${page}.1" text)
  if(NOT (text MATCHES "\n\\.TH [A-Z-]+ 1 "))
    fail("${page}.1 has no .TH header")
  endif()
  if(text MATCHES "@[A-Z_]+@")
    fail("${page}.1 has an unfilled @NAME@")
  endif()
  if(GROFF AND EXISTS "${GROFF}")
    execute_process(COMMAND "${GROFF}" -man -ww -z -Tutf8 "${WORK_DIR}/${page}.1"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT (rc EQUAL 0 AND out STREQUAL ""))
      fail("groff warns about ${page}(1):\n${out}")
    endif()
  else()
    message(STATUS "groff not found: ${page}(1) not linted")
  endif()
endforeach()
foreach(page IN ITEMS orvana-almanac)
  file(READ "${WORK_DIR}/${page}.1" text)
  foreach(key IN ITEMS december_solstice scaled_phase_next moon_distance_km holiday_name days fish)
    if(NOT (text MATCHES "${key}"))
      fail("${page}(1) does not document the JSON key ${key}")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed; the unpacked package is in ${root}")
endif()
message(STATUS "all checks passed: ${debs}")
