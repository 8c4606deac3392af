// The display settings of the display control: the full-screen mode it asks for, how far a
// substitute may differ, the sorted list of modes the driver offers, and the mode change itself.
//
// Usage:
//     Control->Display()->SetBitCount(16);          // 8, 16, 24, 32 only (EDirectDrawError)
//     Control->Display()->IndexOf(640, 480, 8);     // enumerates on first use
//     Control->Display()->ChangeDisplayMode(700, 500, 16);   // exact mode or the best substitute
#pragma once

#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <cstdint>

namespace DXDraws {

class TCustomDXDraw;

// One display mode as the driver's enumeration reported it.
class TDXDrawDisplayMode : public Vcl::TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    const char* ClassName() const override { return "TDXDrawDisplayMode"; }

    const DirectX::DDSURFACEDESC& SurfaceDesc() const { return FSurfaceDesc; }
    int32_t Width() const { return static_cast<int32_t>(FSurfaceDesc.dwWidth); }
    int32_t Height() const { return static_cast<int32_t>(FSurfaceDesc.dwHeight); }
    int32_t BitCount() const {
        return static_cast<int32_t>(FSurfaceDesc.ddpfPixelFormat.dwRGBBitCount);
    }

    // The enumeration stores the description it reported.
    void SetSurfaceDesc(const DirectX::DDSURFACEDESC& Value) { FSurfaceDesc = Value; }

private:
    DirectX::DDSURFACEDESC FSurfaceDesc{};
};

class TDXDrawDisplay : public Vcl::TPersistent {
public:
    explicit TDXDrawDisplay(TCustomDXDraw* ADXDraw);
    ~TDXDrawDisplay() override;
    const char* ClassName() const override { return "TDXDrawDisplay"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    // Copies the requested mode and the three switches of another TDXDrawDisplay.
    void Assign(Vcl::TPersistent* Source) override;

    int32_t BitCount() const { return FBitCount; }
    // Raises EDirectDrawError "Display requires 8, 16, 24 or 32 bits" for any other depth.
    void SetBitCount(int32_t Value);
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t Value) { FHeight = Value < 0 ? 0 : Value; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value) { FWidth = Value < 0 ? 0 : Value; }
    bool FixedBitCount() const { return FFixedBitCount; }
    void SetFixedBitCount(bool Value) { FFixedBitCount = Value; }
    bool FixedRatio() const { return FFixedRatio; }
    void SetFixedRatio(bool Value) { FFixedRatio = Value; }
    bool FixedSize() const { return FFixedSize; }
    void SetFixedSize(bool Value) { FFixedSize = Value; }

    // The enumerated modes, ascending by width, height and depth; an empty list is enumerated
    // again on each use. Modes raises EListError for an index outside the list.
    int32_t Count();
    TDXDrawDisplayMode* Modes(int32_t Index);
    int32_t IndexOf(int32_t Width, int32_t Height, int32_t BitCount);
    void EnumerateModes();
    // Forgets the list so that the next use asks the driver again.
    void ClearModes() { FModes.Clear(); }

    // One attempt at exactly this mode on the control's device.
    bool SetDisplayMode(int32_t Width, int32_t Height, int32_t BitCount);
    // The exact mode, or else the best substitute the switches allow.
    bool ChangeDisplayMode(int32_t Width, int32_t Height, int32_t BitCount);

private:
    bool SetBestDisplayMode(int32_t Width, int32_t Height, int32_t BitCount, bool RatioRequired);
    void SortModes();

    int32_t FBitCount = 8;
    TCustomDXDraw* FDXDraw;
    int32_t FHeight = 480;
    Vcl::TCollection FModes;
    int32_t FWidth = 640;
    bool FFixedBitCount = true;
    bool FFixedRatio = true;
    bool FFixedSize = false;
};

} // namespace DXDraws
