// The check the form fuzz targets share: bytes read as a form (text or binary) into a fresh root
// of class TRoot either fail with nothing left behind, or read, write back as text that reads
// again into the same text, and as binary that reads into the same text.
#pragma once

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
            if (Root.ComponentCount() != 0) __builtin_trap(); // a failed read left components
            return;
        }
        Text = Vcl::WriteComponentText(&Root);
    }
    TRoot Copy(nullptr);
    Vcl::ReadComponentText(Text, &Copy);
    if (Vcl::WriteComponentText(&Copy) != Text) __builtin_trap();
    std::string Binary;
    try {
        Binary = Vcl::WriteComponentBinary(&Copy);
    } catch (const Vcl::EWriteError&) {
        return; // a name longer than a binary form holds
    }
    TRoot FromBinary(nullptr);
    Vcl::ReadComponentText(Binary, &FromBinary);
    if (Vcl::WriteComponentText(&FromBinary) != Text) __builtin_trap();
}
