// Locking, single pixels and colour matching of TDirectDrawSurface.
#include <flipbook/directdraw/DirectDrawSurface.h>

#include <flipbook/bitmaps/DIB.h>

#include <cstring>
#include <memory>

namespace DXDraws {

// Takes one lock at a time: a second call before Unlock returns false and leaves the result code
// alone. Desc is a copy for the caller, while FLockDesc keeps the pointer that Unlock passes back.
bool TDirectDrawSurface::Lock(const Win::TRect* Rect, DirectX::DDSURFACEDESC& Desc) {
    if (!FSurfaceInterface || FLockCount > 0) return false;
    FLockDesc.dwSize = sizeof(DirectX::DDSURFACEDESC);
    Win::TRect* LockRect = nullptr;
    Win::TRect Part;
    // A rectangle equal to the client area is passed on as null, which locks the whole surface.
    if (Rect != nullptr && *Rect != ClientRect()) {
        Part = *Rect;
        LockRect = &Part;
    }
    SetResultCode(FSurfaceInterface->Lock(LockRect, &FLockDesc, DirectX::DDLOCK_WAIT, nullptr));
    if (ResultCode() != 0) return false;
    FLockCount++;
    Desc = FLockDesc;
    return true;
}

void TDirectDrawSurface::Unlock() {
    if (!FSurfaceInterface || FLockCount <= 0) return;
    FLockCount--;
    if (FLockCount == 0) SetResultCode(FSurfaceInterface->Unlock(FLockDesc.lpSurface));
}

// Returns the raw pixel value, not a colour. A point outside the surface or a failed lock gives 0,
// which a caller can't tell from a pixel that holds 0.
uint32_t TDirectDrawSurface::Pixels(int32_t X, int32_t Y) {
    if (!FSurfaceInterface || X < 0 || X >= Width() || Y < 0 || Y >= Height()) return 0;
    DirectX::DDSURFACEDESC Desc{};
    if (!Lock(nullptr, Desc)) return 0;
    const auto* Row = static_cast<const uint8_t*>(Desc.lpSurface) + Y * Desc.lPitch;
    uint32_t Value = 0;
    switch (Desc.ddpfPixelFormat.dwRGBBitCount) {
    case 1:
        // The leftmost pixel is the highest bit: X = 10 reads byte 1 shifted right by 5.
        Value = (Row[X / 8] >> (7 - X % 8)) & 1;
        break;
    case 4:
        // An even X is in the high half of its byte, so X = 5 is the low half of byte 2.
        Value = X % 2 == 0 ? Row[X / 2] >> 4 : Row[X / 2] & 0x0F;
        break;
    case 8:
        Value = Row[X];
        break;
    case 16: {
        uint16_t Word;
        std::memcpy(&Word, Row + X * 2, 2);
        Value = Word;
        break;
    }
    case 24:
        // The lowest byte comes first: bytes 0x11, 0x22, 0x33 give 0x332211.
        Value =
            uint32_t{Row[X * 3]} | uint32_t{Row[X * 3 + 1]} << 8 | uint32_t{Row[X * 3 + 2]} << 16;
        break;
    case 32:
        std::memcpy(&Value, Row + X * 4, 4);
        break;
    default:
        break;
    }
    Unlock();
    return Value;
}

// Writes in the same layouts as Pixels reads, so a value from one can go back through the other;
// bits of Value above the pixel's depth are dropped, except at 1 bit, where anything but 0 sets
// the pixel.
void TDirectDrawSurface::SetPixels(int32_t X, int32_t Y, uint32_t Value) {
    if (!FSurfaceInterface || X < 0 || X >= Width() || Y < 0 || Y >= Height()) return;
    DirectX::DDSURFACEDESC Desc{};
    if (!Lock(nullptr, Desc)) return;
    auto* Row = static_cast<uint8_t*>(Desc.lpSurface) + Y * Desc.lPitch;
    switch (Desc.ddpfPixelFormat.dwRGBBitCount) {
    case 1: {
        // For X = 10 the mask is 0x20 in byte 1; the other seven pixels of the byte are kept.
        const uint8_t Bit = static_cast<uint8_t>(0x80 >> (X % 8));
        Row[X / 8] = Value != 0 ? Row[X / 8] | Bit : Row[X / 8] & ~Bit;
        break;
    }
    case 4:
        Row[X / 2] = X % 2 == 0 ? (Row[X / 2] & 0x0F) | (Value & 0x0F) << 4
                                : (Row[X / 2] & 0xF0) | (Value & 0x0F);
        break;
    case 8:
        Row[X] = static_cast<uint8_t>(Value);
        break;
    case 16: {
        const uint16_t Word = static_cast<uint16_t>(Value);
        std::memcpy(Row + X * 2, &Word, 2);
        break;
    }
    case 24:
        Row[X * 3] = static_cast<uint8_t>(Value);
        Row[X * 3 + 1] = static_cast<uint8_t>(Value >> 8);
        Row[X * 3 + 2] = static_cast<uint8_t>(Value >> 16);
        break;
    case 32:
        std::memcpy(Row + X * 4, &Value, 4);
        break;
    default:
        break;
    }
    Unlock();
}

// A lost surface answers 0, as its pixels do, instead of a canvas that refuses to draw.
uint32_t TDirectDrawSurface::ColorToPixel(Vcl::TColor Color) {
    if (!FSurfaceInterface || FSurfaceInterface->IsLost() != 0) return 0;
    // Pixel 0, 0 is borrowed for the test, so its value is saved here and written back at the end.
    const uint32_t Old = Pixels(0, 0);
    {
        // One pixel of colour C, drawn through GDI: what lands on the surface is C's pixel value.
        auto DIB = std::make_unique<DIB::TDIB>();
        DIB->SetSize(1, 1, 8);
        const Win::COLORREF C = Vcl::ColorToRGB(Color);
        // A COLORREF holds red in its lowest byte, then green, then blue.
        DIB->ColorTable()[0] = DIB::RGBQuad(static_cast<uint8_t>(C), static_cast<uint8_t>(C >> 8),
                                            static_cast<uint8_t>(C >> 16));
        DIB->UpdatePalette();
        DIB->SetPixels(0, 0, 0);
        Canvas()->Draw(0, 0, DIB.get());
        // The device context must go back before Pixels runs again, since the surface can't be
        // locked while the context is out.
        Canvas()->Release();
    }
    const uint32_t Result = Pixels(0, 0);
    SetPixels(0, 0, Old);
    return Result;
}

} // namespace DXDraws
