# The browser build (emscripten; scripts/web configures it with the libraries it built in
# build-web/deps/prefix). The game runs without threads (a page that is not cross-origin
# isolated has none) and with C++ exceptions, which the engine uses to keep a failing callback
# from ending the frame.

add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 keeps the coroutine types in std::experimental (platform/engine/std_compat.h brings
# them into std); clang 14 warns at every coroutine that it will stop finding them there.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page's files: the shell (index.html) and the script that keeps the player's folders in
# IndexedDB and reports the page's state to whoever watches it (tests included).
set(RUBOUT_WEB_DIR "${CMAKE_SOURCE_DIR}/web")

# The page's content, split (tools/web/split_content.py): what every visit needs goes into the
# .data package, and the files only levels use are served beside the page under content/, for
# the page to fetch a level's files when it is about to be played.
set(RUBOUT_WEB_PACK "${CMAKE_BINARY_DIR}/web-content/pack")
set(RUBOUT_WEB_FETCHED "${CMAKE_BINARY_DIR}/web-content/fetched")

# rubout_web_page(<executable target>): links the target as the page: index.html, .js, .wasm and
# a .data package with the packed part of the page's content (content/ with its pictures at the
# page's density, staged by the art target) mounted at /content.
function(rubout_web_page target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(web_content
    COMMAND ${CMAKE_COMMAND} -E make_directory "${RUBOUT_WEB_PACK}"
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/web/split_content.py"
            "${RUBOUT_PAGE_CONTENT_DIR}" "${RUBOUT_WEB_PACK}" "${RUBOUT_WEB_FETCHED}"
    BYPRODUCTS "${CMAKE_BINARY_DIR}/web-content/split.stamp"
    COMMENT "Splitting the content into the page's package and its fetched levels")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME "index")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${RUBOUT_WEB_DIR}/shell.html"
    "SHELL:--pre-js ${RUBOUT_WEB_DIR}/page.js"
    # Without the pictures' sources; the fonts are cut down to the game's letters when staged.
    "SHELL:--preload-file ${RUBOUT_WEB_PACK}@/content"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
    # SDL's audio resumes the page's audio at the first touch, click or key (browsers start it
    # suspended); the list is in a file since its names begin with $.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${RUBOUT_WEB_DIR}/library-functions.json"
    # The page's answers to requests are written into memory the game frees.
    "-sEXPORTED_FUNCTIONS=@${RUBOUT_WEB_DIR}/exported-functions.json")
  # The package is made at the link: it is made again when a picture or a staged file changed.
  get_property(rendered GLOBAL PROPERTY RUBOUT_ART_RENDERED_art)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${RUBOUT_WEB_DIR}/shell.html"
                                                            "${RUBOUT_WEB_DIR}/page.js"
                                                            "${rendered}"
                                                            "${RUBOUT_PAGE_CONTENT_DIR}.staged"
                                                            "${CMAKE_BINARY_DIR}/web-content/split.stamp")
  # The pictures are rendered on the host before they are packed.
  add_dependencies(web_content art)
  add_dependencies(${target} web_content)
endfunction()

# The tests that run under node without a browser (scripts/web test-unit): the engine's and a
# few of the services' (the settings store, background work, the main-thread queue, clocks and
# texts). node reaches the host's files directly (NODERAWFS), so test data and temporary
# folders work as on the desktop.
set(RUBOUT_WEB_TEST_FOLDERS "platform/engine;platform/services")
set(RUBOUT_WEB_SERVICES_TESTS settings_store_test service_threads_test main_thread_queue_test
    date_time_test random_test configuration_test advertising_test)
if(RUBOUT_BUILD_TESTS)
  add_link_options(-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endif()
