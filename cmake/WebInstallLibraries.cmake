# Run by `cmake --install` of a web build: copies the C libraries of FLIPBOOK_WEB_PREFIX's lib/
# into the install's FLIPBOOK_WEB_LIBDIR, with every path of the prefix in their CMake and
# pkg-config files made relative to the file itself.
set(to $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${FLIPBOOK_WEB_LIBDIR})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${FLIPBOOK_WEB_PREFIX}/lib
     ${FLIPBOOK_WEB_PREFIX}/lib/*)
foreach(file ${files})
    get_filename_component(folder ${to}/${file} DIRECTORY)
    # The prefix from the file's folder: up through lib/ and each folder below it.
    string(REGEX REPLACE "[^/]+" ".." up "lib/${file}")
    string(REGEX REPLACE "/\\.\\.$" "" up "${up}")
    if(file MATCHES "\\.pc$")
        set(own_prefix "\${pcfiledir}/${up}")
    elseif(file MATCHES "\\.cmake$")
        set(own_prefix "\${CMAKE_CURRENT_LIST_DIR}/${up}")
    else()
        file(INSTALL ${FLIPBOOK_WEB_PREFIX}/lib/${file} DESTINATION ${folder})
        continue()
    endif()
    message(STATUS "Installing: ${to}/${file}")
    file(READ ${FLIPBOOK_WEB_PREFIX}/lib/${file} text)
    string(REPLACE "${FLIPBOOK_WEB_PREFIX}" "${own_prefix}" text "${text}")
    file(MAKE_DIRECTORY ${folder})
    file(WRITE ${to}/${file}.part "${text}")
    file(RENAME ${to}/${file}.part ${to}/${file})
endforeach()
