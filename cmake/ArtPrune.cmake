# Removes the PNGs under CONTENT_DIR whose SVG is gone (renamed or deleted): they are build
# products, and one left behind would pass here and be missing from a fresh checkout.
# Run by the art target on every build: cmake -DCONTENT_DIR=... -P ArtPrune.cmake
file(GLOB_RECURSE pngs "${CONTENT_DIR}/*.png")
foreach(png IN LISTS pngs)
  string(REGEX REPLACE "\\.png$" ".svg" svg "${png}")
  if(NOT EXISTS "${svg}")
    file(REMOVE "${png}")
    message(STATUS "art: removed '${png}', its SVG is gone")
  endif()
endforeach()
