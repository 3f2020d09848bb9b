# Copies CONTENT_DIR's files but its pictures and fonts into STAGED_DIR (changed files only, so
# their times stay for what depends on them) and removes from STAGED_DIR what CONTENT_DIR no
# longer has; the PNGs there belong to the art target, which prunes them itself, and the fonts
# to the font subset (tools/fonts/subset_fonts.py), which writes only the faces the game draws.
# STAMP is touched when anything changed (and made when missing), for what packs the copy.
# cmake -DCONTENT_DIR=... -DSTAGED_DIR=... -DSTAMP=... -P StageContent.cmake
set(changed FALSE)
file(GLOB_RECURSE sources RELATIVE "${CONTENT_DIR}" "${CONTENT_DIR}/*")
foreach(file IN LISTS sources)
  if(file MATCHES "\\.(svg|png|ttf)$")
    continue()
  endif()
  get_filename_component(dir "${STAGED_DIR}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  if(NOT EXISTS "${STAGED_DIR}/${file}")
    file(COPY_FILE "${CONTENT_DIR}/${file}" "${STAGED_DIR}/${file}")
    set(changed TRUE)
  elseif("${CONTENT_DIR}/${file}" IS_NEWER_THAN "${STAGED_DIR}/${file}")
    # Touched or changed: copied when its bytes differ; either way the copy is newer after.
    file(SHA1 "${CONTENT_DIR}/${file}" source_hash)
    file(SHA1 "${STAGED_DIR}/${file}" staged_hash)
    if(NOT source_hash STREQUAL staged_hash)
      file(COPY_FILE "${CONTENT_DIR}/${file}" "${STAGED_DIR}/${file}")
      set(changed TRUE)
    endif()
    file(TOUCH_NOCREATE "${STAGED_DIR}/${file}")
  endif()
endforeach()
file(GLOB_RECURSE staged RELATIVE "${STAGED_DIR}" "${STAGED_DIR}/*")
foreach(file IN LISTS staged)
  if(NOT file MATCHES "\\.png$" AND NOT EXISTS "${CONTENT_DIR}/${file}")
    file(REMOVE "${STAGED_DIR}/${file}")
    set(changed TRUE)
  endif()
endforeach()
if(changed OR NOT EXISTS "${STAMP}")
  file(TOUCH "${STAMP}")
endif()
