// The check the form fuzz targets share: bytes read as a form (text or binary) into a fresh root
// of class TRoot either fail with nothing left behind, or read, write back as text that reads
// again into the same text, and as binary that reads into the same text. What the readers took,
// the writers write and the readers take again: a refusal after the first read is a finding.
#pragma once

#include "FuzzTarget.h"

#include <flipbook/platform/vcl/FormStreaming.h>

#include <cstddef>
#include <cstdint>
#include <string>

template <class TRoot> void CheckFormRoundTrip(const uint8_t* Data, size_t Size) {
    std::string Text;
    {
        TRoot Root(nullptr);
        try {
            Vcl::ReadComponentText({reinterpret_cast<const char*>(Data), Size}, &Root);
        } catch (const Vcl::Exception&) {
            if (Root.ComponentCount() != 0) Finding("failed read", "components left behind");
            return;
        }
        Text = MustSucceed("text written", [&] { return Vcl::WriteComponentText(&Root); });
    }
    TRoot Copy(nullptr);
    MustSucceed("text read back", [&] { Vcl::ReadComponentText(Text, &Copy); });
    if (Vcl::WriteComponentText(&Copy) != Text) Finding("text read back", "a different text");
    const std::string Binary =
        MustSucceed("binary written", [&] { return Vcl::WriteComponentBinary(&Copy); });
    TRoot FromBinary(nullptr);
    MustSucceed("binary read back", [&] { Vcl::ReadComponentText(Binary, &FromBinary); });
    if (Vcl::WriteComponentText(&FromBinary) != Text)
        Finding("binary read back", "a different text");
}
