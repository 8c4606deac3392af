# Makes emscripten's link step find the node module acorn, in the project's web build and in a
# program built against the installed web package alike.
#
# Why it is needed: emcc's JavaScript optimiser (tools/acorn-optimizer.js, run by the NODE_JS of
# emscripten's configuration at every optimised link) says require('acorn'). Debian's emscripten
# leaves that to Debian's node-acorn, which lies in /usr/share/nodejs: a folder Debian's own node
# searches, but not a node from elsewhere (nodejs.org's, nvm's, NodeSource's), which then fails
# with "Cannot find module 'acorn'". Where node does not find acorn by itself, every target made
# after this file is read links through `cmake -E env NODE_PATH=<acorn's folder>`.
# FLIPBOOK_NODE: that node command, which the build also runs its own scripts with.
if(NOT EMSCRIPTEN)
    return()
endif()

execute_process(COMMAND em-config NODE_JS OUTPUT_VARIABLE FLIPBOOK_NODE
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE flipbook_node_result)
# The setting is a command, or a Python list of its words: ['/usr/bin/node', '--option'].
string(REGEX REPLACE "^\\[|\\]$|'" "" FLIPBOOK_NODE "${FLIPBOOK_NODE}")
string(REPLACE ", " ";" FLIPBOOK_NODE "${FLIPBOOK_NODE}")
if(NOT flipbook_node_result EQUAL 0 OR NOT FLIPBOOK_NODE)
    set(FLIPBOOK_NODE node)
endif()
if(CMAKE_CXX_LINKER_LAUNCHER)
    return()
endif()
# From emscripten's own folder, as the optimiser resolves it; NODE_PATH as the build will have it.
function(flipbook_node_finds_acorn node_path result)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "NODE_PATH=${node_path}"
                            ${FLIPBOOK_NODE} -e "require.resolve('acorn')"
                    WORKING_DIRECTORY ${EMSCRIPTEN_ROOT_PATH}/tools
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

flipbook_node_finds_acorn("$ENV{NODE_PATH}" flipbook_acorn_found)
if(NOT flipbook_acorn_found)
    find_path(FLIPBOOK_ACORN_DIR acorn/package.json
              PATHS /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules /usr/local/lib/node_modules
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
              DOC "The folder holding the node module acorn, which emscripten's optimiser needs")
    if(FLIPBOOK_ACORN_DIR)
        flipbook_node_finds_acorn("${FLIPBOOK_ACORN_DIR}" flipbook_acorn_found)
    endif()
    if(NOT flipbook_acorn_found)
        message(FATAL_ERROR "emscripten's optimiser needs the node module acorn, which ${FLIPBOOK_NODE} "
                "does not find: install it (Debian: apt-get install node-acorn), or set "
                "FLIPBOOK_ACORN_DIR to the folder that holds acorn/")
    endif()
    set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${FLIPBOOK_ACORN_DIR}")
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_C_LINKER_LAUNCHER})
endif()
