// The presentation drivers of the display control. A driver lives from the start of one
// initialisation to its finalisation: it makes the DirectDraw device, builds the surfaces that fit
// its way of presenting, presents frames and restores lost surfaces. Everything it makes lives in
// the control's fields.
//
//   TDXDrawDriverBlt   windowed (and full screen without page flipping): an off-screen back
//                      surface blitted into the control's area of the screen.
//   TDXDrawDriverFlip  full-screen page flipping: a flipping chain with one back buffer.
#pragma once

#include <flipbook/platform/directx/DDraw.h>

#include <cstdint>

namespace DXDraws {

class TCustomDXDraw;

class TDXDrawDriver {
public:
    // Makes the DirectDraw device object for the control (its errors propagate).
    explicit TDXDrawDriver(TCustomDXDraw* ADXDraw);
    // Finalize, then free the device and clear the control's DDraw.
    virtual ~TDXDrawDriver();

    TDXDrawDriver(const TDXDrawDriver&) = delete;
    TDXDrawDriver& operator=(const TDXDrawDriver&) = delete;

    // Releases what Initialize made (the same for both drivers), clearing each control field.
    void Finalize();
    virtual void Flip() = 0;
    virtual void Initialize() = 0;
    // Re-makes the back surface at a new size; a driver that cannot answers False.
    virtual bool SetSize(int32_t AWidth, int32_t AHeight);
    // Restores the primary and then the back surface; when both come back, clears both to 0.
    bool Restore();

protected:
    // The palette for the primary (and the flip driver's back buffer) from the control's
    // ColorTable; a failing call only leaves its result in the palette's ResultCode.
    void CreatePalette(Win::DWORD Caps);
    // EDXDrawError "%s cannot be made" with the object name of the message table.
    [[noreturn]] static void RaiseCannotBeMade(int32_t ObjectNameId);
    // The places of the 3D set-up in the drivers' sequences (see DXDraw3D.h): choosing the
    // driver and depth for full-screen hardware 3D before the device is made, the 3D objects
    // after each new back surface, and their release before and after the surfaces.
    void SelectDriver3D(bool SelectDriver, bool AllowOtherDepth);
    void Initialize3D();
    void Finalize3D();
    void FinalizeRetainedModeRoots();

    TCustomDXDraw* FDXDraw;
};

class TDXDrawDriverBlt : public TDXDrawDriver {
public:
    using TDXDrawDriver::TDXDrawDriver;
    void Flip() override;
    void Initialize() override;
    bool SetSize(int32_t AWidth, int32_t AHeight) override;

    // Where a frame lands on the screen: stretched over the control, centred in it, or at its
    // client origin, for a control at ClientOrigin of the given size.
    static Win::TRect DestinationRect(const Win::TPoint& ClientOrigin, int32_t ControlWidth,
                                      int32_t ControlHeight, int32_t SurfaceWidth,
                                      int32_t SurfaceHeight, bool Stretch, bool Center);

private:
    void CreateBackSurface();
};

class TDXDrawDriverFlip : public TDXDrawDriver {
public:
    using TDXDrawDriver::TDXDrawDriver;
    void Flip() override;
    void Initialize() override;
};

} // namespace DXDraws
