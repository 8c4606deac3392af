# The test programs of the layers below the host, the demo's and the example game's, built with
# emcc and run under node (see scripts/web-tests.sh), so that what the code assumes of pointer
# sizes, `long` and the standard library is checked on a 32-bit target too.

# GoogleTest from Debian's sources, built here with the same compiler.
set(FLIPBOOK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${FLIPBOOK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The layers whose tests run here, the demo and the example game, and what each test program
# links.
set(FLIPBOOK_TEST_LINK_vcl flipbook_platform)
set(FLIPBOOK_TEST_LINK_windows flipbook_platform)
set(FLIPBOOK_TEST_LINK_host flipbook_bitmaps)
set(FLIPBOOK_TEST_LINK_directx flipbook_platform)
set(FLIPBOOK_TEST_LINK_support flipbook_support)
set(FLIPBOOK_TEST_LINK_bitmaps flipbook_bitmaps)
set(FLIPBOOK_TEST_LINK_directdraw flipbook_directdraw)
set(FLIPBOOK_TEST_LINK_sprites flipbook_sprites)
set(FLIPBOOK_TEST_LINK_sound flipbook_sound)
set(FLIPBOOK_TEST_LINK_app flipbook_app)
set(FLIPBOOK_TEST_LINK_examples gems_game)

# Test files left out, one reason each: they need what node has not (an X server, SDL's video,
# child processes, threads).
set(FLIPBOOK_WEB_LEFT_OUT
    host/AudioDevice.test.cpp     # the audio device feeds SDL from a thread of its own
    host/SdlJoysticks.test.cpp    # SDL's joystick subsystem
    host/SdlKeys.test.cpp         # the key table over SDL's key codes, built with SDL
    host/SdlRealWindow.test.cpp   # a real window under Xvfb
    host/SdlLostDisplay.test.cpp  # a real window under Xvfb
    host/SdlServerDeath.test.cpp  # a real window under an X server it ends
    host/FormScreenshotXvfb.test.cpp # a real window under Xvfb
    host/SdlClipboardXvfb.test.cpp # real windows under Xvfb sharing the clipboard
    support/SdlWindow.test.cpp    # a real window under Xvfb
    directdraw/DXDrawWindows.test.cpp # real windows under Xvfb
    directdraw/DXDrawXvfb.test.cpp    # a real window under Xvfb
    vcl/FloatText.test.cpp        # compares with floating to_chars/from_chars, which libc++ 13 lacks
    sound/CapturedWav.test.cpp    # runs flipbook-run and sox
    sound/SfxTool.test.cpp        # runs flipbook-sfx
    sound/SoundPlayer.test.cpp    # SDL's audio device, fed from a thread
    sound/SoundXvfb.test.cpp      # a real window under Xvfb
    app/DemoWindow.test.cpp       # the demo program in a real window under Xvfb
    examples/GemsXvfb.test.cpp    # the game program in a real window under Xvfb
)

# Tests left out of programs that otherwise run, as GoogleTest filters, one reason each.
set(FLIPBOOK_WEB_FILTER_host
    "SafeFile.ANewFileGetsTheUsualPermissionsAnOldOneKeepsItsOwn" # umask() does not reach node
    "ExecutableFolder.IsTheFolderOfTheRunningTestProgram" # a page's program lies in "/"
    "SafeFile.AFileBeingWrittenHasNoNameUntilItIsComplete" # node's files have no O_TMPFILE
    "SafeFile.AnInterruptDuringAWriteLeavesNoFile" # node delivers no signals to the program
)
# Standard error moved with dup2 (GoogleTest's CaptureStderr) is not what node's stream writes.
set(FLIPBOOK_WEB_FILTER_vcl
    "FormDiagnostics.AnExceptionInOnCreateIsShownWithTheFormAndTheHandler"
    "FormDiagnostics.ComponentsWithoutAFieldAreNamedOncePerClass"
)
set(FLIPBOOK_WEB_FILTER_directdraw
    "DXDrawDiagnostics.AFlipWithTheCanvasHeldIsCountedAndSaidOnce"
)
set(FLIPBOOK_WEB_FILTER_windows
    "FontSearch.WithoutAnyFontFileTextUsesTheBuiltInFont" # a fontconfig file; pages have none
)
set(FLIPBOOK_WEB_FILTER_bitmaps
    "*ImageMagick*" # compares with ImageMagick's convert, a child process
    "Damage/BadPngFiles.AreRefusedNamingTheFile/WidestRow" # with 32-bit sizes libpng refuses it
)
set(FLIPBOOK_WEB_FILTER_examples
    "GemsProgram.*" # runs the game program, a child process
)
set(FLIPBOOK_WEB_FILTER_sound # their sound files are made by flipbook-sfx, a child process
    "Decoder/SoundDamage.*" "Decoder/SoundFormats.*" "SoundItemErrors.*"
    "SoundLimits.ADataChunkLongerThanTheFileGivesWhatIsThere"
)

# Under node, with the host's files (the fixtures, the source and build trees) as they are; the
# stack is emscripten's default (5 MiB here), which the deepest tests (form nesting) stay within.
set(FLIPBOOK_WEB_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    --pre-js ${CMAKE_CURRENT_SOURCE_DIR}/NodeEnvironment.js)
# Web pages find their fonts in one folder of font files; here it is the DejaVu fonts' own.
set(FLIPBOOK_WEB_ENVIRONMENT FLIPBOOK_BINARY_DIR=${CMAKE_BINARY_DIR} GTEST_COLOR=no
    FLIPBOOK_FONT_DIR=/usr/share/fonts/truetype/dejavu)

set(FLIPBOOK_WEB_PROGRAMS "")
set(programs "")
foreach(layer vcl windows host directx support bitmaps directdraw sprites sound app examples)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    foreach(file ${FLIPBOOK_WEB_LEFT_OUT})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
    flipbook_test_program(${layer} ${sources})
    target_link_options(tests_${layer} PRIVATE ${FLIPBOOK_WEB_LINK_OPTIONS})
    set_target_properties(tests_${layer} PROPERTIES
                          LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/NodeEnvironment.js)

    set(arguments "")
    if(FLIPBOOK_WEB_FILTER_${layer})
        list(JOIN FLIPBOOK_WEB_FILTER_${layer} ":" filter)
        set(arguments "--gtest_filter=-${filter}")
    endif()
    add_test(NAME tests_${layer}
             COMMAND node --no-experimental-fetch $<TARGET_FILE:tests_${layer}> ${arguments})
    set_tests_properties(tests_${layer} PROPERTIES ENVIRONMENT "${FLIPBOOK_WEB_ENVIRONMENT}")
    string(APPEND FLIPBOOK_WEB_PROGRAMS "$<TARGET_FILE:tests_${layer}> ${arguments}\n")
    list(APPEND programs tests_${layer})
endforeach()
add_custom_target(web_tests DEPENDS ${programs})

# For scripts/web-tests.sh: the environment the programs run in, and the programs with their
# arguments, one a line.
list(JOIN FLIPBOOK_WEB_ENVIRONMENT "\n" environment)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/web-test-environment.txt CONTENT "${environment}\n")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/web-test-programs.txt CONTENT "${FLIPBOOK_WEB_PROGRAMS}")
