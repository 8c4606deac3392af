# The programs as web pages (emscripten only): one folder of static files,
# ${FLIPBOOK_WEB_SITE_DIR}, with demo.html, gems.html, edit.html (each with its .js and .wasm, the game with
# the .data of its preloaded fonts) and index.html linking them. Included by the top level after
# the programs (flipbook_app, the example game's page) are defined. The pages are made by
# flipbook_add_web_page (cmake/FlipbookWebPage.cmake), as a program of one's own makes its own.
set(FLIPBOOK_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web pages are built")

# The demo writes no text; the example game makes its own page (gems.html), with its fonts.
flipbook_add_web_page(flipbook-demo-web ${FLIPBOOK_ROOT}/app/Program.cpp LIBRARIES flipbook_app)
flipbook_warnings(flipbook-demo-web)
set_target_properties(flipbook-demo-web PROPERTIES OUTPUT_NAME demo)
# The browser checks' form with an edit (tests/web/run.sh): edit.html, with the font its text shows in.
flipbook_add_web_page(flipbook-web-edit ${FLIPBOOK_ROOT}/tests/web/edit/EditPage.cpp FONTS "DejaVu Sans")
flipbook_warnings(flipbook-web-edit)
set_target_properties(flipbook-web-edit PROPERTIES OUTPUT_NAME edit)
set_target_properties(flipbook-demo-web flipbook-example-gems flipbook-web-edit PROPERTIES
                      RUNTIME_OUTPUT_DIRECTORY ${FLIPBOOK_WEB_SITE_DIR})
configure_file(${FLIPBOOK_WEB_SHELL_DIR}/index.html ${FLIPBOOK_WEB_SITE_DIR}/index.html COPYONLY)
add_custom_target(web_pages DEPENDS flipbook-demo-web flipbook-example-gems flipbook-web-edit)
# What scripts/web.sh --install installs.
add_custom_target(web_libraries DEPENDS ${FLIPBOOK_LAYERS} flipbook_no_fonts)
