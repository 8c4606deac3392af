# flipbook_add_web_page(target source... [ASSETS folder...] [FONTS family-or-file...]
#                       [LIBRARIES library...])
#
# A program that is a web page when configured with emcmake and a desktop program otherwise,
# from the same CMakeLists.txt:
#
#     find_package(flipbook REQUIRED)
#     flipbook_add_web_page(my-game main.cpp ASSETS assets FONTS "DejaVu Sans")
#
# It links flipbook::flipbook (every layer, sound included) and the LIBRARIES given. In a web
# build the target is <target>.html with its .js, .wasm and .data: the page's shell and
# JavaScript libraries, the loop's ASYNCIFY settings (carried by the web backend's library) and
# the files below are added, so that no emcc option is needed.
#   ASSETS  folders (relative to the calling CMakeLists.txt) preloaded into the page's file
#           system at the same relative path, below the page's root ("/", the program's working
#           folder and Host::ExecutableFolder()): LoadFromFile("assets/ball.png") works unchanged.
#           On the desktop they are copied beside the executable, so that both the relative path
#           (run from the build folder) and Host::ExecutableFolder() + "assets/..." find them.
#   FONTS   the fonts the page's text is drawn in, by family (the regular and bold files that
#           fontconfig's fc-match names on the building machine), by family and style ("DejaVu
#           Sans:bold", that file alone) or as font files; a page has no fonts of its own
#           otherwise, and draws its text in the built-in bitmap font, without linking
#           FreeType. The desktop finds its fonts through fontconfig. Where fonttools'
#           pyftsubset is installed (Debian: fonttools), the page holds only the glyphs of the
#           characters text can have (Windows-1252's), a tenth of a font's size or less.
# Each of the page's files gets a .gz and a .br beside it, for a server to send compressed.
set(FLIPBOOK_WEB_PAGE_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

function(flipbook_add_web_page target)
    cmake_parse_arguments(PAGE "" "" "ASSETS;FONTS;LIBRARIES" ${ARGN})
    if(NOT PAGE_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "flipbook_add_web_page(${target}): name the program's source files")
    endif()
    add_executable(${target} ${PAGE_UNPARSED_ARGUMENTS})
    target_link_libraries(${target} PRIVATE flipbook::flipbook ${PAGE_LIBRARIES})

    set(assets "")
    foreach(folder ${PAGE_ASSETS})
        string(REGEX REPLACE "/+$" "" folder "${folder}")
        get_filename_component(source ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT IS_DIRECTORY ${source})
            message(FATAL_ERROR "flipbook_add_web_page(${target}): ASSETS ${folder} is not a folder")
        endif()
        if(IS_ABSOLUTE ${folder})
            get_filename_component(folder ${folder} NAME)
        endif()
        list(APPEND assets "${source}|${folder}")
    endforeach()

    if(NOT EMSCRIPTEN)
        foreach(asset ${assets})
            string(REPLACE "|" ";" asset "${asset}")
            list(GET asset 0 source)
            list(GET asset 1 folder)
            add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E
                               copy_directory ${source} $<TARGET_FILE_DIR:${target}>/${folder})
        endforeach()
        return()
    endif()

    # Without fonts of its own no text finds a face: the page draws it in the built-in bitmap
    # font, as a desktop without font files does, and links no FreeType (a third of a small
    # page's code).
    if(NOT PAGE_FONTS)
        target_link_libraries(${target} PRIVATE flipbook::flipbook_no_fonts)
    endif()
    set(web_dir ${FLIPBOOK_WEB_SHELL_DIR})
    set_target_properties(${target} PROPERTIES SUFFIX .html)
    # The page's shell names its program's files, so that the browser fetches them from the
    # start, while the page's script still loads (the script asks for them only once it runs).
    set(preloads "<link rel=\"preload\" href=\"$<TARGET_FILE_BASE_NAME:${target}>.wasm\" as=\"fetch\" crossorigin=\"anonymous\">")
    if(assets OR PAGE_FONTS)
        string(APPEND preloads "\n<link rel=\"preload\" href=\"$<TARGET_FILE_BASE_NAME:${target}>.data\" as=\"fetch\" crossorigin=\"anonymous\">")
    endif()
    file(READ ${web_dir}/WebShell.html shell)
    string(REPLACE "<!-- the program's files -->" "${preloads}" shell "${shell}")
    set(page_shell ${CMAKE_CURRENT_BINARY_DIR}/${target}-page/shell.html)
    file(GENERATE OUTPUT ${page_shell} CONTENT "${shell}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_dir}/WebShell.html)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_shell})
    # Debian's emscripten cannot run its HTML minifier. The program's end reaches the page,
    # which says so.
    target_link_options(${target} PRIVATE "SHELL:--shell-file ${page_shell}"
                        -sMINIFY_HTML=0 -sEXIT_RUNTIME=1)
    foreach(asset ${assets})
        string(REPLACE "|" ";" asset "${asset}")
        list(GET asset 0 source)
        list(GET asset 1 folder)
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${source}@/${folder}")
        # A changed, new or removed file packs the page anew.
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source}/*)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
    endforeach()

    if(PAGE_FONTS)
        # The folder keeps a file that came out the same, so that a new configure packs the page
        # anew only when its fonts changed.
        set(font_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-fonts)
        set(made ${font_dir}.new)
        file(REMOVE_RECURSE ${made})
        foreach(font ${PAGE_FONTS})
            flipbook_font_files("${font}" files)
            foreach(file ${files})
                flipbook_page_font(${file} ${made})
            endforeach()
        endforeach()
        file(MAKE_DIRECTORY ${font_dir})
        file(GLOB old ${font_dir}/*)
        file(GLOB new RELATIVE ${made} ${made}/*)
        foreach(name ${new})
            file(COPY_FILE ${made}/${name} ${font_dir}/${name} ONLY_IF_DIFFERENT)
            list(REMOVE_ITEM old ${font_dir}/${name})
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${font_dir}/${name})
        endforeach()
        if(old)
            file(REMOVE ${old})
        endif()
        file(REMOVE_RECURSE ${made})
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${font_dir}@/fonts")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD VERBATIM
        COMMAND ${FLIPBOOK_NODE} ${FLIPBOOK_WEB_PAGE_SCRIPTS}/WebCompress.mjs $<TARGET_FILE:${target}>)
endfunction()

# The characters the system's text is drawn in: Windows-1252's (platform/windows/CodePage.h), and
# the replacement character, which stands for the bytes the code page leaves out.
set(FLIPBOOK_WEB_FONT_CHARACTERS "U+0000-007F,U+00A0-00FF,U+0152,U+0153,U+0160,U+0161,U+0178,\
U+017D,U+017E,U+0192,U+02C6,U+02DC,U+2013,U+2014,U+2018-201A,U+201C-201E,U+2020-2022,U+2026,\
U+2030,U+2039,U+203A,U+20AC,U+2122,U+FFFD")

# Puts the font File into Folder, cut down to those characters where pyftsubset is installed: the
# glyphs' outlines, hints and kerning (FreeType reads the 'kern' table) and the names stay as
# they are, so that the text looks the same as on the desktop.
function(flipbook_page_font file folder)
    get_filename_component(name ${file} NAME)
    find_program(FLIPBOOK_PYFTSUBSET pyftsubset)
    if(FLIPBOOK_PYFTSUBSET)
        file(MAKE_DIRECTORY ${folder})
        execute_process(COMMAND ${FLIPBOOK_PYFTSUBSET} ${file}
                                --unicodes=${FLIPBOOK_WEB_FONT_CHARACTERS} --legacy-kern
                                --hinting-tables=* --name-IDs=* --name-languages=* --notdef-outline
                                --output-file=${folder}/${name}
                        RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
        if(status EQUAL 0)
            return()
        endif()
        file(REMOVE ${folder}/${name})
        message(WARNING "FONTS: pyftsubset could not cut down ${file} (${errors}); the page "
                "holds the whole font")
    else()
        message(STATUS "FONTS: ${name} is preloaded whole; with fonttools' pyftsubset installed "
                "the page would hold only the glyphs its text can use")
    endif()
    file(COPY ${file} DESTINATION ${folder})
endfunction()

# The font files of Font: itself when it is a file, else the regular and bold files of the
# family of that name, or the one file of "family:style".
function(flipbook_font_files font result)
    if(EXISTS "${font}" AND NOT IS_DIRECTORY "${font}")
        set(${result} "${font}" PARENT_SCOPE)
        return()
    endif()
    set(styles "" ":bold")
    if(font MATCHES "^([^:]+)(:.+)$")
        set(font ${CMAKE_MATCH_1})
        set(styles ${CMAKE_MATCH_2})
    endif()
    find_program(FLIPBOOK_FC_MATCH fc-match)
    if(NOT FLIPBOOK_FC_MATCH)
        message(FATAL_ERROR "FONTS \"${font}\": fc-match (fontconfig) is needed to find a family's "
                "files; name the font files instead")
    endif()
    set(files "")
    foreach(style IN LISTS styles)
        execute_process(COMMAND ${FLIPBOOK_FC_MATCH} -f "%{family}\n%{file}" "${font}${style}"
                        OUTPUT_VARIABLE answer RESULT_VARIABLE status)
        string(REPLACE "\n" ";" answer "${answer}")
        list(LENGTH answer fields)
        if(NOT status EQUAL 0 OR NOT fields EQUAL 2)
            message(FATAL_ERROR "FONTS \"${font}\": fc-match gave no answer")
        endif()
        list(GET answer 0 families)
        list(GET answer 1 file)
        # fc-match names its nearest font for any name: only the family asked for will do.
        string(REPLACE "," ";" families "${families}")
        if(NOT font IN_LIST families)
            message(FATAL_ERROR "FONTS \"${font}\": no font of that family on this machine "
                    "(the nearest is ${families}); install it or name the font files")
        endif()
        list(APPEND files ${file})
    endforeach()
    list(REMOVE_DUPLICATES files)
    set(${result} ${files} PARENT_SCOPE)
endfunction()
