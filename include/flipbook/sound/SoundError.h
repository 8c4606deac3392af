// The error of the sound layer: a file that cannot be read or decoded, a sound that is not
// there. Messages name the file.
#pragma once

#include <flipbook/platform/vcl/SysUtils.h>

namespace Sound {

class ESoundError : public Vcl::Exception {
public:
    using Vcl::Exception::Exception;
    const char* ClassName() const override { return "ESoundError"; }
};

} // namespace Sound
