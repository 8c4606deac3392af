#include <flipbook/platform/windows/User.h>

#include <array>
#include <cstddef>

namespace Win {

namespace {

// The desktop's colour scheme: a fixed classic grey scheme, so that pictures are the same on every
// machine.
constexpr std::array<COLORREF, 25> SysColors = {
    0xC0C0C0, // scroll bar
    0x808000, // desktop background
    0x800000, // active caption
    0x808080, // inactive caption
    0xC0C0C0, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xC0C0C0, // active border
    0xC0C0C0, // inactive border
    0x808080, // application work space
    0x800000, // highlight
    0xFFFFFF, // highlight text
    0xC0C0C0, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0xC0C0C0, // inactive caption text
    0xFFFFFF, // button highlight
    0x000000, // 3D dark shadow
    0xC0C0C0, // 3D light
    0x000000, // tooltip text
    0xE1FFFF, // tooltip background
};

} // namespace

COLORREF GetSysColor(int Index) {
    return Index >= 0 && static_cast<size_t>(Index) < SysColors.size()
               ? SysColors[static_cast<size_t>(Index)]
               : 0;
}

} // namespace Win
