# Turns the program into a web page in PB_WEB_OUTPUT: pixelbricks.html (the page), .js (its
# script), .wasm (the game) and .data (the assets, packed once and loaded into memory at start).

set(PB_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the web page is written")
set(web "${CMAKE_SOURCE_DIR}/src/app/web")

target_sources(pixelbricks PRIVATE "${CMAKE_SOURCE_DIR}/src/app/BrowserLoop.cpp")
set_target_properties(pixelbricks PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${PB_WEB_OUTPUT}")
set_property(TARGET pixelbricks APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/page.js"
                                                               "${web}/saved-folder.js")
# The assets are packed at link time, so a changed scene or picture links the page again.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET pixelbricks APPEND PROPERTY LINK_DEPENDS ${web_assets})

# SDL's audio resumes the browser's sound once touched through this helper, which emcc leaves out
# unless told. The dollar signs do not survive Ninja's command line, hence a response file.
set(library_functions "${CMAKE_BINARY_DIR}/web-library-functions.txt")
file(WRITE "${library_functions}" [=[-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall]=])

target_link_options(pixelbricks PRIVATE
    "@${library_functions}"
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/page.js"
    "SHELL:--pre-js ${web}/saved-folder.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # Debian's emcc runs an HTML minifier it does not ship at -O1 and above.
    -sMINIFY_HTML=0)
