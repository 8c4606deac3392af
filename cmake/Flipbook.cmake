# Build helpers shared by every layer, tool, test and fuzz target.

set(FLIPBOOK_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
set(FLIPBOOK_LAYERS "" CACHE INTERNAL "")
set(FLIPBOOK_UMBRELLAS "" CACHE INTERNAL "")

# Headers are included as <flipbook/layer/File.h>, in the project as in a user's program, and
# that path is where the file lies: include/flipbook/... for the headers a program includes (the
# install copies include/ and nothing else), src/flipbook/... for the implementation and the
# headers only it (and the project's tests, tools and benchmarks) use.
set(FLIPBOOK_PUBLIC_INCLUDE_DIR ${FLIPBOOK_ROOT}/include)
set(FLIPBOOK_SOURCE_DIR ${FLIPBOOK_ROOT}/src/flipbook)
# <flipbook/Version.h>: the project's version as FLIPBOOK_VERSION_MAJOR, _MINOR and _PATCH.
set(FLIPBOOK_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
configure_file(${FLIPBOOK_ROOT}/cmake/Version.h.in ${FLIPBOOK_INCLUDE_DIR}/flipbook/Version.h @ONLY)

# The project's own programs (tests, tools, fuzz targets, benchmarks, the demo) may also include
# the implementation's headers.
function(flipbook_internal target)
    target_include_directories(${target} PRIVATE ${FLIPBOOK_ROOT}/src)
endfunction()

# Installed programs find the installed shared libraries beside them, wherever the prefix is.
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

# Warnings as errors on our own code only.
function(flipbook_warnings target)
    # The same errors with GCC and with clang (which builds the fuzz targets).
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                           -Wno-missing-field-initializers -Wshadow -Wnon-virtual-dtor
                           -Wold-style-cast -Wsign-conversion -Wmissing-declarations)
    # clang's -Wmissing-declarations is about C declarations; -Wmissing-prototypes is GCC's.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE -Wmissing-prototypes)
    endif()
    # GCC 12 reports bounds and overlap problems inside inlined standard-library code at -O3
    # that cannot happen (vector and string inserts); they stay warnings there, not errors.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
        target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=restrict
                               -Wno-error=stringop-overflow -Wno-error=stringop-overread)
    endif()
endfunction()

# flipbook_layer(name DIRS d... | FILES f... [EXCLUDE f...] [INTERNAL])
# A library made of every .cpp in the given folders of src/flipbook (or absolute ones; not their
# subfolders): shared with
# BUILD_SHARED_LIBS (versioned: the soname carries major and minor version, which is what the
# package promises to keep compatible), static otherwise. INTERNAL ones are always static and
# not installed.
function(flipbook_layer name)
    cmake_parse_arguments(L "INTERNAL" "" "DIRS;FILES;EXCLUDE" ${ARGN})
    set(sources "")
    foreach(dir ${L_DIRS})
        if(NOT IS_ABSOLUTE ${dir})
            set(dir ${FLIPBOOK_SOURCE_DIR}/${dir})
        endif()
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(f ${L_FILES})
        if(EXISTS ${FLIPBOOK_SOURCE_DIR}/${f})
            list(APPEND sources ${FLIPBOOK_SOURCE_DIR}/${f})
        endif()
    endforeach()
    foreach(f ${L_EXCLUDE})
        if(NOT IS_ABSOLUTE ${f})
            set(f ${FLIPBOOK_SOURCE_DIR}/${f})
        endif()
        list(REMOVE_ITEM sources ${f})
    endforeach()
    if(NOT sources)
        set(sources ${FLIPBOOK_ROOT}/cmake/empty.cpp)
    endif()
    if(L_INTERNAL)
        add_library(${name} STATIC ${sources})
    else()
        add_library(${name} ${sources})
        set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION}
                              SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
        if(BUILD_SHARED_LIBS)
            target_link_options(${name} PRIVATE -Wl,--no-undefined)
        endif()
    endif()
    add_library(flipbook::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC
        $<BUILD_INTERFACE:${FLIPBOOK_PUBLIC_INCLUDE_DIR}>
        $<BUILD_INTERFACE:${FLIPBOOK_INCLUDE_DIR}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    flipbook_internal(${name})
    flipbook_warnings(${name})
    if(NOT L_INTERNAL)
        set(FLIPBOOK_LAYERS ${FLIPBOOK_LAYERS} ${name} CACHE INTERNAL "")
    endif()
endfunction()

# flipbook_umbrella(name library...): one name for several layers, an interface library that links
# them all (installed with them).
function(flipbook_umbrella name)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    add_library(flipbook::${name} ALIAS ${name})
    set(FLIPBOOK_UMBRELLAS ${FLIPBOOK_UMBRELLAS} ${name} CACHE INTERNAL "")
endfunction()

# flipbook_embed(target file symbol): compiles the bytes of a file into the target as
#   extern const unsigned char symbol[]; extern const unsigned long symbol_size;
function(flipbook_embed target file symbol)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
                -P ${FLIPBOOK_ROOT}/cmake/Embed.cmake
        DEPENDS ${file} ${FLIPBOOK_ROOT}/cmake/Embed.cmake VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()

# Every folder under tools/ is one executable, flipbook-<folder>.
function(flipbook_tools)
    file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${FLIPBOOK_ROOT}/tools/*)
    foreach(dir ${dirs})
        if(IS_DIRECTORY ${dir})
            get_filename_component(tool ${dir} NAME)
            file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
            if(sources)
                add_executable(flipbook-${tool} ${sources})
                target_link_libraries(flipbook-${tool} PRIVATE flipbook_app)
                flipbook_internal(flipbook-${tool})
                flipbook_warnings(flipbook-${tool})
                install(TARGETS flipbook-${tool})
                if(EXISTS ${dir}/CMakeLists.txt)
                    include(${dir}/CMakeLists.txt)
                endif()
            endif()
        endif()
    endforeach()
endfunction()

# Every fuzz/<name>.cpp defines LLVMFuzzerTestOneInput. It is always built as a replay program
# that runs the seed corpus fuzz/corpus/<name>/ (a ctest test), and with FLIPBOOK_FUZZ as a
# libFuzzer executable too.
function(flipbook_fuzzers)
    file(GLOB targets CONFIGURE_DEPENDS ${FLIPBOOK_ROOT}/fuzz/*.cpp)
    list(REMOVE_ITEM targets ${FLIPBOOK_ROOT}/fuzz/ReplayMain.cpp)
    foreach(src ${targets})
        get_filename_component(name ${src} NAME_WE)
        add_executable(fuzz_${name}_replay ${src} ${FLIPBOOK_ROOT}/fuzz/ReplayMain.cpp)
        target_link_libraries(fuzz_${name}_replay PRIVATE flipbook_app)
        flipbook_internal(fuzz_${name}_replay)
        flipbook_warnings(fuzz_${name}_replay)
        set_property(GLOBAL APPEND PROPERTY FLIPBOOK_FUZZ_REPLAYS ${name})
        if(FLIPBOOK_FUZZ)
            add_executable(fuzz_${name} ${src})
            target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
            target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
            target_link_libraries(fuzz_${name} PRIVATE flipbook_app)
            flipbook_internal(fuzz_${name})
            flipbook_warnings(fuzz_${name})
        endif()
    endforeach()
endfunction()

function(flipbook_install)
    install(TARGETS ${FLIPBOOK_LAYERS} ${FLIPBOOK_UMBRELLAS} EXPORT flipbookTargets
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    if(TARGET flipbook_no_fonts)
        install(TARGETS flipbook_no_fonts EXPORT flipbookTargets
                OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/flipbook)
    endif()
    install(DIRECTORY ${FLIPBOOK_PUBLIC_INCLUDE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(FILES ${FLIPBOOK_INCLUDE_DIR}/flipbook/Version.h
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/flipbook)
    if(EMSCRIPTEN)
        flipbook_install_web()
    else()
        flipbook_install_pkgconfig()
    endif()

    set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/flipbook)
    install(EXPORT flipbookTargets NAMESPACE flipbook:: DESTINATION ${package_dir})
    include(CMakePackageConfigHelpers)
    # A web install's package says so, and where the page's shell lies.
    set(FLIPBOOK_PACKAGE_WEB ${EMSCRIPTEN})
    set(FLIPBOOK_WEB_SHELL_INSTALLED ${CMAKE_INSTALL_DATADIR}/flipbook/web)
    configure_package_config_file(${FLIPBOOK_ROOT}/cmake/flipbookConfig.cmake.in
        ${CMAKE_CURRENT_BINARY_DIR}/flipbookConfig.cmake INSTALL_DESTINATION ${package_dir}
        PATH_VARS FLIPBOOK_WEB_SHELL_INSTALLED)
    write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/flipbookConfigVersion.cmake
        COMPATIBILITY SameMinorVersion)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/flipbookConfig.cmake
                  ${CMAKE_CURRENT_BINARY_DIR}/flipbookConfigVersion.cmake
                  ${FLIPBOOK_ROOT}/cmake/FlipbookWebPage.cmake
            DESTINATION ${package_dir})
endfunction()

function(flipbook_install_pkgconfig)
    # flipbook.pc, relocatable: its paths are relative to where it lies.
    set(pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
    file(RELATIVE_PATH FLIPBOOK_PC_PREFIX /${pcdir} /)
    string(REGEX REPLACE "/$" "" FLIPBOOK_PC_PREFIX "${FLIPBOOK_PC_PREFIX}")
    # Every layer, each before the ones it links (they are made in the opposite order), and the
    # link options the layers' targets carry (the classes kept for form resources, the shared
    # libraries kept whole), as the compiler driver takes them.
    set(FLIPBOOK_PC_LIBS "")
    set(FLIPBOOK_PC_LINK_OPTIONS "")
    set(layers ${FLIPBOOK_LAYERS})
    list(REVERSE layers)
    foreach(lib ${layers})
        string(APPEND FLIPBOOK_PC_LIBS " -l${lib}")
        # The linker options a layer asks of the programs that link it (the symbols they must
        # keep) go to flipbook.pc's programs too.
        get_target_property(options ${lib} INTERFACE_LINK_OPTIONS)
        foreach(option ${options})
            if(option MATCHES "^LINKER:(.*)$")
                string(APPEND FLIPBOOK_PC_LINK_OPTIONS " -Wl,${CMAKE_MATCH_1}")
            endif()
        endforeach()
    endforeach()
    # libsndfile by its own flags rather than as a required package: the libraries are linked
    # with the system's shared libsndfile, and its package's static form names the static codec
    # libraries, which a system need not have.
    # The compiler's own folders are left out (named again, they would change its search order).
    set(sndfile_cflags ${SNDFILE_CFLAGS})
    set(sndfile_libs ${SNDFILE_LDFLAGS})
    list(FILTER sndfile_cflags EXCLUDE REGEX "^-I/usr/include(/[^/]+-linux-gnu)?$")
    list(FILTER sndfile_libs EXCLUDE REGEX "^-L/usr/lib(/[^/]+-linux-gnu)?$")
    string(JOIN " " FLIPBOOK_PC_SNDFILE_CFLAGS ${sndfile_cflags})
    string(JOIN " " FLIPBOOK_PC_SNDFILE_LIBS ${sndfile_libs})
    configure_file(${FLIPBOOK_ROOT}/cmake/flipbook.pc.in ${CMAKE_CURRENT_BINARY_DIR}/flipbook.pc
                   @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/flipbook.pc DESTINATION ${pcdir})
endfunction()
