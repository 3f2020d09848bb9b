# The art pipeline: every picture is an SVG under content/, rendered by the build to a PNG at a
# density: texels per reference pixel (the 1080 x 1920 frame the art is drawn for). The PNG
# records its density and the game places it at its reference size whatever its texels, so the
# density decides only how sharp a picture is on a frame larger than the reference (and what
# it costs in memory and download), never where it is or how it plays.
#
# One number per target:
# - the desktop renders for the largest frame it fills, 1440 x 2560 (1440 / 1080); its PNGs lie
#   beside the SVGs (content/art/ui/button.svg -> content/art/ui/button.png), where the game,
#   the tests and the install find them through the ordinary content folder;
# - the page renders for a phone's page, 390 x 844 at device scale 3, whose 1170 px wide frame
#   keeps the board's width (1170 / 1080); every byte more is download, so not more than that,
#   and each picture is reduced to a palette. Its PNGs go into a staged copy of the content
#   (RUBOUT_PAGE_CONTENT_DIR) that the page packs.
# (cmake -DRUBOUT_PAGE_ART_DENSITY=1 … measures what another density costs.)
if(NOT DEFINED RUBOUT_DESKTOP_ART_DENSITY)
  set(RUBOUT_DESKTOP_ART_DENSITY "1.3333333")
endif()
if(NOT DEFINED RUBOUT_PAGE_ART_DENSITY)
  set(RUBOUT_PAGE_ART_DENSITY "1.0833333")
endif()
#
# The PNGs are build products, ignored by git. Each PNG is re-rendered when its SVG, the render
# script or the density changes; a new SVG joins at the next build (the glob is re-checked), and
# a PNG whose SVG is gone is removed (ArtPrune.cmake).

# rubout_art_target(<target> <content dir> <output dir> <density> [PALETTE]): renders every
# SVG under the content folder to the same relative path under the output folder; PALETTE
# reduces each picture to 256 colours (pngquant), which halves the page's pictures.
function(rubout_art_target name content_dir out_dir density)
  cmake_parse_arguments(PARSE_ARGV 4 ARG "PALETTE" "" "")
  find_program(RUBOUT_RSVG_CONVERT rsvg-convert)
  if(NOT RUBOUT_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert is missing: run scripts/bootstrap (Debian package librsvg2-bin)")
  endif()
  set(palette "")
  if(ARG_PALETTE)
    find_program(RUBOUT_PNGQUANT pngquant)
    if(NOT RUBOUT_PNGQUANT)
      message(FATAL_ERROR "pngquant is missing: run scripts/web (Debian package pngquant)")
    endif()
    set(palette --palette "${RUBOUT_PNGQUANT}")
  endif()
  if(NOT density MATCHES "^[0-9]+(\\.[0-9]+)?$")
    message(FATAL_ERROR "art: the density of '${name}' is '${density}', not a number")
  endif()
  # Changes (and so renders everything again) only when the density does.
  set(stamp "${CMAKE_BINARY_DIR}/art/${name}.density")
  file(CONFIGURE OUTPUT "${stamp}" CONTENT "${density} ${palette}\n")
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${content_dir}/*.svg")
  list(SORT svgs)
  set(pngs "")
  foreach(svg IN LISTS svgs)
    file(RELATIVE_PATH relative "${content_dir}" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" png "${out_dir}/${relative}")
    file(RELATIVE_PATH shown "${CMAKE_SOURCE_DIR}" "${svg}")
    get_filename_component(png_dir "${png}" DIRECTORY)
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${png_dir}"
      COMMAND "${CMAKE_SOURCE_DIR}/scripts/render-svg" ${palette} "${RUBOUT_RSVG_CONVERT}"
              "${svg}" "${png}" "${density}"
      DEPENDS "${svg}" "${CMAKE_SOURCE_DIR}/scripts/render-svg" "${stamp}"
      COMMENT "Rendering ${shown} at ${density}"
      VERBATIM)
    list(APPEND pngs "${png}")
  endforeach()
  # Newer than every picture: what packs the pictures (the page) depends on it.
  set(rendered "${CMAKE_BINARY_DIR}/art/${name}.rendered")
  add_custom_command(OUTPUT "${rendered}" COMMAND "${CMAKE_COMMAND}" -E touch "${rendered}"
                     DEPENDS ${pngs} VERBATIM)
  set_property(GLOBAL PROPERTY RUBOUT_ART_RENDERED_${name} "${rendered}")
  add_custom_target(${name} ALL DEPENDS ${pngs} "${rendered}"
                    COMMAND "${CMAKE_COMMAND}" "-DCONTENT_DIR=${content_dir}" "-DOUT_DIR=${out_dir}"
                            -P "${CMAKE_SOURCE_DIR}/cmake/ArtPrune.cmake"
                    VERBATIM)
endfunction()

# rubout_staged_content(<target> <content dir> <staged dir>): keeps a copy of the content
# without its pictures (SVGs, and the desktop's PNGs beside them) in the staged folder, where a
# rubout_art_target renders the pictures at another density. A file gone from the content goes
# from the copy. <staged dir>.staged is touched whenever the copy changed.
function(rubout_staged_content name content_dir staged_dir)
  add_custom_target(${name} ALL
                    COMMAND "${CMAKE_COMMAND}" "-DCONTENT_DIR=${content_dir}"
                            "-DSTAGED_DIR=${staged_dir}" "-DSTAMP=${staged_dir}.staged"
                            -P "${CMAKE_SOURCE_DIR}/cmake/StageContent.cmake"
                    BYPRODUCTS "${staged_dir}.staged"
                    COMMENT "Staging the content in ${staged_dir}"
                    VERBATIM)
endfunction()

# rubout_page_fonts(<target> <content dir> <staged dir>): the page's fonts, the game's face and
# its fallback (app/game_setup.cpp) cut down to the letters the content and the translations
# use, computed at every build (a new translation brings its letters with it). The engine's
# regular face, which only the desktop's demo scenes and tests draw, stays out of the page.
function(rubout_page_fonts name content_dir staged_dir)
  # The subsetter comes with the system's Python (python3-fonttools), which need not be the
  # first python3 on the PATH.
  set(font_python "")
  foreach(candidate IN ITEMS "${Python3_EXECUTABLE}" /usr/bin/python3)
    if(candidate)
      execute_process(COMMAND "${candidate}" -c "import fontTools.subset"
                      RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
      if(missing EQUAL 0)
        set(font_python "${candidate}")
        break()
      endif()
    endif()
  endforeach()
  if(NOT font_python)
    message(FATAL_ERROR "The page's fonts need the font subsetter: apt-get install python3-fonttools")
  endif()
  add_custom_target(${name} ALL
                    COMMAND "${font_python}" "${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py"
                            "${content_dir}" "${staged_dir}" fonts/Quicksand-Bold.ttf
                            fonts/DejaVuSans-Bold.ttf "${staged_dir}.staged"
                    COMMENT "Cutting the page's fonts down to the game's letters"
                    VERBATIM)
endfunction()
