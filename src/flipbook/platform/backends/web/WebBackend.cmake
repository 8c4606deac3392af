# The backend of web pages (emscripten only), a layer of its own beside the headless one. What it
# shares with the sdl backend (sdlcommon): the key table, plain code over SDL's scan codes, which
# are the USB usages the page hands over, and SDL's audio device, which SDL's Web Audio driver
# plays.
set(FLIPBOOK_WEB_SHELL_DIR ${FLIPBOOK_SOURCE_DIR}/platform/backends/web)
flipbook_layer(flipbook_host_web DIRS platform/backends/web platform/backends/sdlcommon)
target_link_libraries(flipbook_host_web PUBLIC flipbook_backends PRIVATE SDL2::SDL2)
# The loop sleeps between frames through ASYNCIFY: only the direct calls from main to the page's
# end of a pass are made resumable, which keeps the program small and fast. The JavaScript
# library is the source's in the build, the installed copy in a program built against the
# package.
set(web_library_installed ${CMAKE_INSTALL_DATADIR}/flipbook/web/WebPage.js)
target_link_options(flipbook_host_web INTERFACE
    "SHELL:--js-library $<BUILD_INTERFACE:${FLIPBOOK_WEB_SHELL_DIR}/WebPage.js>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${web_library_installed}>"
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 "-sASYNCIFY_IMPORTS=['flipbook_page_end_pass']"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','allocateUTF8OnStack']"
    -sENVIRONMENT=web)
set_property(TARGET flipbook_host_web APPEND PROPERTY INTERFACE_LINK_DEPENDS
             $<BUILD_INTERFACE:${FLIPBOOK_WEB_SHELL_DIR}/WebPage.js>
             $<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${web_library_installed}>)
# The framework reports errors as C++ exceptions, which a program's own code catches; a page
# grows its memory as the program needs. (The project's own targets have these from Web.cmake.)
target_compile_options(flipbook_host_web INTERFACE -fexceptions)
target_link_options(flipbook_host_web INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)
