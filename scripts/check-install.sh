#!/usr/bin/env bash
# Checks an installed Flipbook: check-install.sh PREFIX static|shared. The libraries (shared ones
# with their versioned sonames and links), the headers without the test-only ones, the version
# header, that the public headers compile on their own and the implementation's are not there,
# flipbook.pc, the package files and the tools.
set -euo pipefail
prefix=$1
kind=$2
fail() { echo "check-install: $*" >&2; exit 1; }

version=$(sed -n 's/^#define FLIPBOOK_VERSION_STRING "\(.*\)"$/\1/p' \
          "$prefix/include/flipbook/Version.h")
[ -n "$version" ] || fail "no version in include/flipbook/Version.h"
IFS=. read -r major minor _ <<< "$version"
for lib in types host windows directx vcl backends host_sdl support bitmaps directdraw sprites \
           sound; do
    name=libflipbook_$lib
    if [ "$kind" = shared ]; then
        [ -f "$prefix/lib/$name.so.$version" ] || fail "$name.so.$version is missing"
        [ -L "$prefix/lib/$name.so" ] || fail "$name.so is not a link"
        soname=$(readelf -d "$prefix/lib/$name.so.$version" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
        [ "$soname" = "$name.so.$major.$minor" ] || fail "$name has soname '$soname'"
    else
        [ -f "$prefix/lib/$name.a" ] || fail "$name.a is missing"
    fi
done
for hidden in platform/directx/TestHooks.h platform/directx/D3DTestHooks.h; do
    [ ! -e "$prefix/include/flipbook/$hidden" ] || fail "test-only header $hidden is installed"
done
[ -f "$prefix/include/flipbook/sprites/DXSprite.h" ] || fail "public headers are missing"

# A program sees the public headers and nothing of the implementation: all the installed headers
# compile together with nothing but the install's include folder, and a program that includes an
# implementation header does not compile.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
compiles() { # compiles FILE.cpp
    c++ -std=c++20 -fsyntax-only -I"$prefix/include" "$1" 2>"$probe/errors"
}
(cd "$prefix/include" && find flipbook -name '*.h' | sort | sed 's/.*/#include <&>/') \
    > "$probe/public.cpp"
echo 'int main() { return 0; }' >> "$probe/public.cpp"
compiles "$probe/public.cpp" || { cat "$probe/errors" >&2; fail "the installed headers do not compile"; }
for private in platform/directx/Surface.h platform/windows/UserState.h bitmaps/PngReader.h; do
    printf '#include <flipbook/%s>\nint main() { return 0; }\n' "$private" > "$probe/private.cpp"
    ! compiles "$probe/private.cpp" || fail "the implementation header $private is installed"
done
echo "check-install: $(grep -c include "$probe/public.cpp") headers installed, each public"
[ -f "$prefix/lib/pkgconfig/flipbook.pc" ] || fail "flipbook.pc is missing"
[ -f "$prefix/lib/cmake/flipbook/flipbookConfig.cmake" ] || fail "the CMake package is missing"
for tool in flipbook-demo flipbook-run flipbook-dib flipbook-art; do
    [ -x "$prefix/bin/$tool" ] || fail "$tool is not installed"
done
"$prefix/bin/flipbook-run" --ticks 2 >/dev/null || fail "the installed flipbook-run does not run"
echo "check-install: $kind install at $prefix is complete (version $version)"
