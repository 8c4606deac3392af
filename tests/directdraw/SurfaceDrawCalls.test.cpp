// The calls Draw makes on the driver's surface: one BltFast for a draw inside both surfaces, and
// where the driver answers that it cannot clip, GetClipper and Blt after it (never BltFast again).
#include "SurfaceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace DirectX;
using namespace WrapperTests;

// Forwards every call to the real surface and notes the blits and clipper queries.
class TRecordingSurface final : public IDirectDrawSurface {
public:
    TRecordingSurface(IDirectDrawSurface* Real, std::vector<std::string>& Calls)
        : FReal(Real), FCalls(Calls) {}

    HRESULT QueryInterface(REFIID Riid, void** Object) override {
        if (Riid == IID_IDirectDrawSurface) {
            AddRef();
            *Object = static_cast<IDirectDrawSurface*>(this);
            return DD_OK;
        }
        return FReal->QueryInterface(Riid, Object);
    }
    ULONG AddRef() override { return ++FReferences; }
    ULONG Release() override { return --FReferences; } // lives on the test's stack

    HRESULT Blt(const RECT* D, IDirectDrawSurface* S, const RECT* R, DWORD F,
                const DDBLTFX* FX) override {
        FCalls.push_back("Blt");
        return FReal->Blt(D, S, R, F, FX);
    }
    HRESULT BltFast(DWORD X, DWORD Y, IDirectDrawSurface* S, const RECT* R, DWORD F) override {
        FCalls.push_back("BltFast");
        return FReal->BltFast(X, Y, S, R, F);
    }
    HRESULT GetClipper(IDirectDrawClipper** C) override {
        FCalls.push_back("GetClipper");
        return FReal->GetClipper(C);
    }
    HRESULT AddAttachedSurface(IDirectDrawSurface* A) override {
        return FReal->AddAttachedSurface(A);
    }
    HRESULT DeleteAttachedSurface(DWORD F, IDirectDrawSurface* A) override {
        return FReal->DeleteAttachedSurface(F, A);
    }
    HRESULT Flip(IDirectDrawSurface* O, DWORD F) override { return FReal->Flip(O, F); }
    HRESULT GetAttachedSurface(const DDSCAPS* C, IDirectDrawSurface** A) override {
        return FReal->GetAttachedSurface(C, A);
    }
    HRESULT GetCaps(DDSCAPS* C) override { return FReal->GetCaps(C); }
    HRESULT GetColorKey(DWORD F, DDCOLORKEY* K) override { return FReal->GetColorKey(F, K); }
    HRESULT GetDC(HDC* DC) override { return FReal->GetDC(DC); }
    HRESULT GetPalette(IDirectDrawPalette** P) override { return FReal->GetPalette(P); }
    HRESULT GetPixelFormat(DDPIXELFORMAT* F) override { return FReal->GetPixelFormat(F); }
    HRESULT GetSurfaceDesc(DDSURFACEDESC* D) override { return FReal->GetSurfaceDesc(D); }
    HRESULT IsLost() override { return FReal->IsLost(); }
    HRESULT Lock(const RECT* R, DDSURFACEDESC* D, DWORD F, void* E) override {
        return FReal->Lock(R, D, F, E);
    }
    HRESULT ReleaseDC(HDC DC) override { return FReal->ReleaseDC(DC); }
    HRESULT Restore() override { return FReal->Restore(); }
    HRESULT SetClipper(IDirectDrawClipper* C) override { return FReal->SetClipper(C); }
    HRESULT SetColorKey(DWORD F, const DDCOLORKEY* K) override { return FReal->SetColorKey(F, K); }
    HRESULT SetPalette(IDirectDrawPalette* P) override { return FReal->SetPalette(P); }
    HRESULT Unlock(void* D) override { return FReal->Unlock(D); }

private:
    IDirectDrawSurface* FReal;
    std::vector<std::string>& FCalls;
    ULONG FReferences = 1;
};

TEST_F(SurfaceTest, DrawCallsTheDriversBltFastOnceThenBltWhenItCannotClip) {
    DXDraws::TDirectDrawSurface* Target = MakeSurface(32, 32);
    DXDraws::TDirectDrawSurface* Source = MakeSurface(8, 8);
    ComPtr<IDirectDrawSurface> Real(Target->SurfaceInterface());
    std::vector<std::string> Calls;
    TRecordingSurface Recorder(Real.Get(), Calls);
    Target->SetSurfaceInterface(&Recorder);
    const Win::TRect Whole = Source->ClientRect();
    Calls.clear();

    Target->Draw(4, 4, Whole, Source, false);
    EXPECT_EQ(Calls, (std::vector<std::string>{"BltFast"}));

    // A clipper put on behind the wrapper's back: BltFast cannot clip; the draw finds the
    // clipper and blits with Blt, once each.
    auto* Clipper = new DXDraws::TDirectDrawClipper(DDraw.get());
    for (const int32_t X : {4, -2}) { // inside both surfaces, and cut at the left edge
        SCOPED_TRACE(X);
        // Set again while there is no clipper, the wrapper forgets the one it found.
        Real->SetClipper(nullptr);
        Target->SetSurfaceInterface(Real.Get());
        Target->SetSurfaceInterface(&Recorder);
        ASSERT_EQ(Real->SetClipper(Clipper->ClipperInterface()), 0);
        Calls.clear();
        Target->Draw(X, 4, Whole, Source, false);
        EXPECT_EQ(Calls, (std::vector<std::string>{"BltFast", "GetClipper", "Blt"}));
        EXPECT_EQ(Target->ResultCode(), 0);
        Calls.clear();
        Target->Draw(X, 4, Whole, Source, false);
        EXPECT_EQ(Calls, (std::vector<std::string>{"Blt"})) << "Blt straight away now";
    }
    Target->SetSurfaceInterface(Real.Get());
}

} // namespace
