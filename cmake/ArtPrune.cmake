# Removes the PNGs under OUT_DIR whose SVG under CONTENT_DIR is gone (renamed or deleted): they
# are build products, and one left behind would pass here and be missing from a fresh checkout.
# Run by the art target on every build: cmake -DCONTENT_DIR=... -DOUT_DIR=... -P ArtPrune.cmake
file(GLOB_RECURSE pngs RELATIVE "${OUT_DIR}" "${OUT_DIR}/*.png")
foreach(png IN LISTS pngs)
  string(REGEX REPLACE "\\.png$" ".svg" svg "${png}")
  if(NOT EXISTS "${CONTENT_DIR}/${svg}")
    file(REMOVE "${OUT_DIR}/${png}")
    message(STATUS "art: removed '${OUT_DIR}/${png}', its SVG is gone")
  endif()
endforeach()
