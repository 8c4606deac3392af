/*
 * Holds the display size and depth the control wants, lists the modes its driver offers and
 * switches the screen to one of them. ChangeDisplayMode tries the exact request first, then passes
 * the listed modes to BestDisplayMode and sets the one it returns. The list is filled on first use
 * through Count or Modes, from the control's DirectDraw device or a temporary one, and is kept
 * sorted by width, height and depth. A switch changes the stored size and depth only after
 * DirectDraw has accepted the mode.
 */
#include <flipbook/directdraw/DXDrawDisplay.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DXDrawModeSearch.h>
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDraw.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace DXDraws {

namespace {

// The difference of the first unequal key of width, height and depth.
int32_t CompareDisplayModes(const TDXDrawDisplayMode* A, const TDXDrawDisplayMode* B) {
    // The sort uses only the sign. 640x480x8 against 800x600x8 gives -160 from the width, while
    // 640x480x16 against 640x480x8 gets as far as the depth and gives 8.
    if (A->Width() != B->Width()) return A->Width() - B->Width();
    if (A->Height() != B->Height()) return A->Height() - B->Height();
    return A->BitCount() - B->BitCount();
}

Win::HRESULT EnumDisplayModesCallback(DirectX::DDSURFACEDESC* SurfaceDesc, void* Context) {
    // Context is FModes. The new item joins that collection through its constructor, so the
    // pointer needs no owner here.
    auto* Mode = new TDXDrawDisplayMode(static_cast<Vcl::TCollection*>(Context));
    Mode->SetSurfaceDesc(*SurfaceDesc);
    return DirectX::DDENUMRET_OK;
}

} // namespace

// The three switches carry no default, so they are always written.
const Vcl::TClassInfo TDXDrawDisplay::ClassInfo = Vcl::Publish<TDXDrawDisplay>(
    "TDXDrawDisplay", &Vcl::TPersistent::ClassInfo,
    {
        Vcl::Prop::Integer("BitCount", &TDXDrawDisplay::BitCount, &TDXDrawDisplay::SetBitCount, 8),
        Vcl::Prop::Boolean("FixedBitCount", &TDXDrawDisplay::FixedBitCount,
                           &TDXDrawDisplay::SetFixedBitCount),
        Vcl::Prop::Boolean("FixedRatio", &TDXDrawDisplay::FixedRatio,
                           &TDXDrawDisplay::SetFixedRatio),
        Vcl::Prop::Boolean("FixedSize", &TDXDrawDisplay::FixedSize, &TDXDrawDisplay::SetFixedSize),
        Vcl::Prop::Integer("Height", &TDXDrawDisplay::Height, &TDXDrawDisplay::SetHeight, 480),
        Vcl::Prop::Integer("Width", &TDXDrawDisplay::Width, &TDXDrawDisplay::SetWidth, 640),
    });

TDXDrawDisplay::TDXDrawDisplay(TCustomDXDraw* ADXDraw)
    : FDXDraw(ADXDraw), FModes(Vcl::CollectionItemClass<TDXDrawDisplayMode>) {}

TDXDrawDisplay::~TDXDrawDisplay() = default;

// Copies the settings only. The mode list and the link to the control stay as they are, because
// they belong to this display's own driver.
void TDXDrawDisplay::Assign(Vcl::TPersistent* Source) {
    if (Source == this) return;
    if (auto* Other = dynamic_cast<TDXDrawDisplay*>(Source)) {
        FBitCount = Other->FBitCount;
        FHeight = Other->FHeight;
        FWidth = Other->FWidth;
        FFixedBitCount = Other->FFixedBitCount;
        FFixedRatio = Other->FFixedRatio;
        FFixedSize = Other->FFixedSize;
        return;
    }
    TPersistent::Assign(Source);
}

void TDXDrawDisplay::SetBitCount(int32_t Value) {
    // The check comes before the assignment, so a refused depth leaves the old one in place.
    if (!IsDisplayBitCount(Value))
        throw EDirectDrawError(DXConsts::LoadStr(DXConsts::SDisplayBitCountRequired));
    FBitCount = Value;
}

int32_t TDXDrawDisplay::Count() {
    // An empty list counts as not yet enumerated, so a driver that reports no modes is asked again
    // on the next call.
    if (FModes.Count() == 0) EnumerateModes();
    return FModes.Count();
}

TDXDrawDisplayMode* TDXDrawDisplay::Modes(int32_t Index) {
    if (FModes.Count() == 0) EnumerateModes();
    return static_cast<TDXDrawDisplayMode*>(FModes.Items(Index));
}

// All three values must match exactly; -1 means the driver doesn't list such a mode.
int32_t TDXDrawDisplay::IndexOf(int32_t Width, int32_t Height, int32_t BitCount) {
    for (int32_t I = 0; I < Count(); ++I) {
        TDXDrawDisplayMode* Mode = Modes(I);
        if (Mode->Width() == Width && Mode->Height() == Height && Mode->BitCount() == BitCount)
            return I;
    }
    return -1;
}

void TDXDrawDisplay::EnumerateModes() {
    // The callback only adds items, so without this a second enumeration would list each mode
    // twice. Mode pointers obtained earlier must not be used after this.
    FModes.Clear();
    if (TDirectDraw* DDraw = FDXDraw->DDraw()) {
        DDraw->SetResultCode(
            DDraw->DDInterface()->EnumDisplayModes(0, nullptr, &FModes, &EnumDisplayModesCallback));
    } else {
        // No device yet: ask a short-lived one of the chosen driver; its result is not kept.
        std::unique_ptr<TDirectDraw> Temporary(new TDirectDraw(FDXDraw->Driver()));
        Temporary->DDInterface()->EnumDisplayModes(0, nullptr, &FModes, &EnumDisplayModesCallback);
    }
    SortModes();
}

void TDXDrawDisplay::SortModes() {
    // The order is worked out on a separate array of pointers, because SetIndex shifts items
    // within FModes while the last loop is still running.
    std::vector<TDXDrawDisplayMode*> Sorted;
    Sorted.reserve(static_cast<size_t>(FModes.Count()));
    for (int32_t I = 0; I < FModes.Count(); ++I)
        Sorted.push_back(static_cast<TDXDrawDisplayMode*>(FModes.Items(I)));
    std::stable_sort(Sorted.begin(), Sorted.end(),
                     [](auto* A, auto* B) { return CompareDisplayModes(A, B) < 0; });
    // From the last position down, each item moves to its place; the places above stay put.
    for (int32_t I = static_cast<int32_t>(Sorted.size()) - 1; I >= 0; --I)
        Sorted[static_cast<size_t>(I)]->SetIndex(I);
}

// Returns false without a device or when DirectDraw refuses. In the second case the reason is left
// in the device's result code.
bool TDXDrawDisplay::SetDisplayMode(int32_t Width, int32_t Height, int32_t BitCount) {
    TDirectDraw* DDraw = FDXDraw->DDraw();
    if (DDraw == nullptr) return false;
    DDraw->SetResultCode(DDraw->DDInterface()->SetDisplayMode(static_cast<Win::DWORD>(Width),
                                                              static_cast<Win::DWORD>(Height),
                                                              static_cast<Win::DWORD>(BitCount)));
    if (DDraw->ResultCode() != DirectX::DD_OK) return false;
    // Reached only after success, so a failed attempt leaves the earlier size and depth in these
    // fields.
    FWidth = Width;
    FHeight = Height;
    FBitCount = BitCount;
    return true;
}

bool TDXDrawDisplay::ChangeDisplayMode(int32_t Width, int32_t Height, int32_t BitCount) {
    if (Width <= 0 || Height <= 0 || !IsDisplayBitCount(BitCount)) return false;
    // The exact mode is put to DirectDraw directly, without looking in the list, so the list is
    // needed only when this fails.
    if (SetDisplayMode(Width, Height, BitCount)) return true;
    // The ratio only adds a first, narrower search; the unrestricted one always follows.
    if (FFixedRatio && SetBestDisplayMode(Width, Height, BitCount, true)) return true;
    return SetBestDisplayMode(Width, Height, BitCount, false);
}

bool TDXDrawDisplay::SetBestDisplayMode(int32_t Width, int32_t Height, int32_t BitCount,
                                        bool RatioRequired) {
    int32_t ModeCount = Count();
    std::vector<TDisplayModeSize> Sizes;
    Sizes.reserve(static_cast<size_t>(ModeCount));
    for (int32_t I = 0; I < ModeCount; ++I) {
        TDXDrawDisplayMode* Mode = Modes(I);
        Sizes.push_back({Mode->Width(), Mode->Height(), Mode->BitCount()});
    }
    // The fixed size and fixed depth switches are passed in both searches, so dropping the ratio
    // doesn't loosen them.
    std::optional<TDisplayModeSize> Best = BestDisplayMode(
        Sizes, {Width, Height, BitCount}, {RatioRequired, FFixedSize, FFixedBitCount});
    // No match gives false, and so does a match that DirectDraw refuses; no second candidate is
    // tried. On success the fields take the chosen mode: if 800 by 600 is picked for a request of
    // 700 by 500, FWidth becomes 800.
    return Best && SetDisplayMode(Best->Width, Best->Height, Best->BitCount);
}

} // namespace DXDraws
