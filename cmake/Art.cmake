# The art pipeline: every picture is an SVG under content/, rendered by the build to a PNG
# beside it (content/art/ui/button.svg -> content/art/ui/button.png) at the SVG's own width
# and height. The PNGs are build products, ignored by git, and the game and the tests find
# them through the ordinary content folder. Each PNG is re-rendered only when its SVG changes;
# a new SVG joins at the next build (the glob is re-checked), and a PNG whose SVG is gone is
# removed (ArtPrune.cmake).

function(rubout_art_target name content_dir)
  find_program(RUBOUT_RSVG_CONVERT rsvg-convert)
  if(NOT RUBOUT_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert is missing: run scripts/bootstrap (Debian package librsvg2-bin)")
  endif()
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${content_dir}/*.svg")
  list(SORT svgs)
  set(pngs "")
  foreach(svg IN LISTS svgs)
    string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
    file(RELATIVE_PATH shown "${CMAKE_SOURCE_DIR}" "${svg}")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_SOURCE_DIR}/scripts/render-svg" "${RUBOUT_RSVG_CONVERT}" "${svg}" "${png}"
      DEPENDS "${svg}" "${CMAKE_SOURCE_DIR}/scripts/render-svg"
      COMMENT "Rendering ${shown}"
      VERBATIM)
    list(APPEND pngs "${png}")
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${pngs}
                    COMMAND "${CMAKE_COMMAND}" "-DCONTENT_DIR=${content_dir}"
                            -P "${CMAKE_SOURCE_DIR}/cmake/ArtPrune.cmake"
                    VERBATIM)
endfunction()
