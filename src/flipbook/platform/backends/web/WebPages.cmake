# The web backend and the programs as web pages (emscripten only): one folder of static files,
# ${FLIPBOOK_WEB_SITE_DIR}, with demo.html, gems.html (each with its .js and .wasm, the game with
# the .data of its preloaded fonts) and index.html linking them. Included by the top level after
# the programs' libraries (flipbook_app, gems_game) are defined.
set(FLIPBOOK_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web pages are built")
set(FLIPBOOK_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    CACHE STRING "The font files the pages preload (the folder the font finder searches)")

set(web_dir ${FLIPBOOK_SOURCE_DIR}/platform/backends/web)
# What it shares with the sdl backend (sdlcommon): the key table, plain code over SDL's scan codes,
# which are the USB usages the page hands over, and SDL's audio device, which SDL's Web Audio
# driver plays.
flipbook_layer(flipbook_host_web DIRS platform/backends/web platform/backends/sdlcommon)
target_link_libraries(flipbook_host_web PUBLIC flipbook_backends PRIVATE SDL2::SDL2)
# The loop sleeps between frames through ASYNCIFY: only the direct calls from main to the page's
# end of a pass are made resumable, which keeps the program small and fast.
target_link_options(flipbook_host_web INTERFACE
    "SHELL:--js-library ${web_dir}/WebPage.js"
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 "-sASYNCIFY_IMPORTS=['flipbook_page_end_pass']"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','allocateUTF8OnStack']"
    -sENVIRONMENT=web)
set_property(TARGET flipbook_host_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${web_dir}/WebPage.js)

set(web_font_dir ${CMAKE_BINARY_DIR}/web-fonts)
file(MAKE_DIRECTORY ${web_font_dir})
foreach(font ${FLIPBOOK_WEB_FONTS})
    file(COPY ${font} DESTINATION ${web_font_dir})
endforeach()

# flipbook_web_page(page target source library [FONTS]): the program of source, linked with
# library, as the page <page>.html of the site; with FONTS it preloads the font files.
function(flipbook_web_page page target source library)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${library} flipbook_host_web)
    flipbook_warnings(${target})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${page} SUFFIX .html
                          RUNTIME_OUTPUT_DIRECTORY ${FLIPBOOK_WEB_SITE_DIR}
                          LINK_DEPENDS ${web_dir}/WebShell.html)
    # Debian's emscripten cannot run its HTML minifier.
    target_link_options(${target} PRIVATE "SHELL:--shell-file ${web_dir}/WebShell.html"
                        -sMINIFY_HTML=0)
    if("FONTS" IN_LIST ARGN)
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${web_font_dir}@/fonts")
    endif()
endfunction()

# The demo writes no text; the game writes its score.
flipbook_web_page(demo flipbook-demo-web ${FLIPBOOK_ROOT}/app/Program.cpp flipbook_app)
flipbook_web_page(gems flipbook-example-gems-web ${FLIPBOOK_ROOT}/examples/gems/main.cpp gems_game
                  FONTS)
configure_file(${web_dir}/index.html ${FLIPBOOK_WEB_SITE_DIR}/index.html COPYONLY)
add_custom_target(web_pages DEPENDS flipbook-demo-web flipbook-example-gems-web)
