# The build for web pages (emscripten): where the C libraries are, and the compiler's settings.
# scripts/web.sh configures it; by hand:
#   emcmake cmake -S . -B build/web -DFLIPBOOK_WEB_PREFIX=$(scripts/web-deps.sh | tail -1)
set(FLIPBOOK_WEB_PREFIX "" CACHE PATH "The prefix scripts/web-deps.sh installed the C libraries in")
if(NOT IS_DIRECTORY "${FLIPBOOK_WEB_PREFIX}/lib")
    message(FATAL_ERROR "FLIPBOOK_WEB_PREFIX must name the prefix that scripts/web-deps.sh prints")
endif()
# A new prefix (the libraries were rebuilt) makes every library be looked up anew.
if(DEFINED CACHE{FLIPBOOK_WEB_PREFIX_USED} AND NOT FLIPBOOK_WEB_PREFIX_USED STREQUAL FLIPBOOK_WEB_PREFIX)
    get_cmake_property(entries CACHE_VARIABLES)
    foreach(entry ${entries})
        if(entry MATCHES "^(PNG_|ZLIB_|FREETYPE_|Freetype_|freetype_|SDL2_|SNDFILE_|SndFile_|pkgcfg_lib_|__pkg_config_)")
            unset(${entry} CACHE)
        endif()
    endforeach()
endif()
set(FLIPBOOK_WEB_PREFIX_USED ${FLIPBOOK_WEB_PREFIX} CACHE INTERNAL "")
list(PREPEND CMAKE_FIND_ROOT_PATH ${FLIPBOOK_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${FLIPBOOK_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${FLIPBOOK_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The framework reports errors as C++ exceptions. The blitter's 16-byte kernels run on the web's
# 128-bit SIMD (every current browser has it; the page says so where it is missing): a third
# faster than the scalar code on the demo's frames.
add_compile_options(-fexceptions -msimd128 -msse2)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
set(FLIPBOOK_BENCH OFF CACHE BOOL "" FORCE)
# emcc's optimiser finds its node module wherever node is from.
include(${CMAKE_CURRENT_LIST_DIR}/WebNode.cmake)

find_package(SDL2 REQUIRED CONFIG)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
# The prefix's FreeType is a static library that inflates compressed fonts with zlib; the imported
# target does not say so, and the window system, which draws text, links no libpng that would.
find_package(ZLIB REQUIRED)
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

# What a web install adds to the libraries and headers, so that a program of one's own outside
# the tree becomes a page with flipbook_add_web_page: the page's shell and JavaScript libraries,
# the C libraries from FLIPBOOK_WEB_PREFIX (their headers, package files and licences), and the
# toolchain's node setting.
function(flipbook_install_web)
    set(web_dir ${FLIPBOOK_SOURCE_DIR}/platform/backends/web)
    install(FILES ${web_dir}/WebShell.html ${web_dir}/WebPage.js ${web_dir}/WebAudio.js
            DESTINATION ${CMAKE_INSTALL_DATADIR}/flipbook/web)
    install(FILES ${FLIPBOOK_ROOT}/cmake/WebNode.cmake ${FLIPBOOK_ROOT}/cmake/WebCompress.mjs
            DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/flipbook)
    install(DIRECTORY ${FLIPBOOK_WEB_PREFIX}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(DIRECTORY ${FLIPBOOK_WEB_PREFIX}/share/licenses DESTINATION ${CMAKE_INSTALL_DATADIR})
    # The libraries' package files name the prefix they were built in: installed, they name the
    # one they lie in, by their own place, so that the install can move.
    install(CODE "set(FLIPBOOK_WEB_PREFIX \"${FLIPBOOK_WEB_PREFIX}\")
                  set(FLIPBOOK_WEB_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
                  include(\"${FLIPBOOK_ROOT}/cmake/WebInstallLibraries.cmake\")")
endfunction()
