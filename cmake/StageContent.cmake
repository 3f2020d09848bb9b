# Copies CONTENT_DIR's files but its pictures and fonts into STAGED_DIR (changed files only, so
# their times stay for what depends on them) and removes from STAGED_DIR what CONTENT_DIR no
# longer has; the PNGs there belong to the art target, which prunes them itself, and the fonts
# to the font subset (tools/fonts/subset_fonts.py), which writes only the faces the game draws.
# cmake -DCONTENT_DIR=... -DSTAGED_DIR=... -P StageContent.cmake
file(GLOB_RECURSE sources RELATIVE "${CONTENT_DIR}" "${CONTENT_DIR}/*")
foreach(file IN LISTS sources)
  if(file MATCHES "\\.(svg|png|ttf)$")
    continue()
  endif()
  get_filename_component(dir "${STAGED_DIR}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${CONTENT_DIR}/${file}" "${STAGED_DIR}/${file}" ONLY_IF_DIFFERENT)
endforeach()
file(GLOB_RECURSE staged RELATIVE "${STAGED_DIR}" "${STAGED_DIR}/*")
foreach(file IN LISTS staged)
  if(NOT file MATCHES "\\.png$" AND NOT EXISTS "${CONTENT_DIR}/${file}")
    file(REMOVE "${STAGED_DIR}/${file}")
  endif()
endforeach()
