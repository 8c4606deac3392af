# The backend of web pages (emscripten only), a layer of its own beside the headless one. What it
# shares with the sdl backend (sdlcommon): the key table, plain code over SDL's scan codes, which
# are the USB usages the page hands over (SDL's headers only: the backend calls nothing of SDL).
set(FLIPBOOK_WEB_SHELL_DIR ${FLIPBOOK_SOURCE_DIR}/platform/backends/web)
flipbook_layer(flipbook_host_web DIRS platform/backends/web FILES platform/backends/sdlcommon/SdlKeys.cpp)
target_link_libraries(flipbook_host_web PUBLIC flipbook_backends PRIVATE SDL2::SDL2)
# The loop sleeps between frames through ASYNCIFY: only the direct calls from main to the page's
# end of a pass are made resumable, which keeps the program small and fast. The JavaScript
# libraries (the page's and its sound's) are the source's in the build, the installed copies in
# a program built against the package.
set(FLIPBOOK_WEB_LIBRARIES WebPage.js WebAudio.js)
foreach(library ${FLIPBOOK_WEB_LIBRARIES})
    set(source ${FLIPBOOK_WEB_SHELL_DIR}/${library})
    set(installed ${CMAKE_INSTALL_DATADIR}/flipbook/web/${library})
    target_link_options(flipbook_host_web INTERFACE
        "SHELL:--js-library $<BUILD_INTERFACE:${source}>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${installed}>")
    set_property(TARGET flipbook_host_web APPEND PROPERTY INTERFACE_LINK_DEPENDS
                 $<BUILD_INTERFACE:${source}> $<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${installed}>)
endforeach()
target_link_options(flipbook_host_web INTERFACE
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 "-sASYNCIFY_IMPORTS=['flipbook_page_end_pass']"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','allocateUTF8OnStack']"
    -sENVIRONMENT=web)
# The framework reports errors as C++ exceptions, which a program's own code catches; a page
# grows its memory as the program needs. (The project's own targets have these from Web.cmake.)
target_compile_options(flipbook_host_web INTERFACE -fexceptions)
target_link_options(flipbook_host_web INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)
