/*
 * Creates device contexts, selects objects into them, and keeps their settings. A DC is either a
 * memory DC, whose pixels are those of its selected bitmap, or a buffer DC, which carries a pixel
 * buffer, an origin and a clip rectangle of its own. ResolveTarget hides that difference and is
 * what drawing and queries use to reach the pixels. SelectObject and DeleteDC together keep each
 * bitmap's SelectedInto mark, which stops a bitmap that is not a stock one from being in two DCs
 * at once.
 */
#include <flipbook/platform/windows/GdiDC.h>

#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPixels.h>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace Win {

using namespace Gdi;

namespace Gdi {

// Looks the target up afresh on each call, so a newly selected bitmap or a replaced buffer takes
// effect at once. Success means only that the buffer is not empty: the clip rectangle may still be
// empty, and callers that care must test it.
bool ResolveTarget(const TDCObject& DC, TTarget& Target) {
    if (DC.IsMemory) {
        const auto* Bitmap = Find<TBitmapObject>(AsObject(DC.Bitmap));
        if (!Bitmap) return false;
        Target.Buffer = Bitmap->Buffer;
        Target.Origin = TPoint{0, 0};
        Target.Clip = Target.Buffer.BoundsRect();
    } else {
        Target.Buffer = DC.Buffer;
        Target.Origin = DC.Origin;
        // The caller's clip is taken as given when the DC is set up, so it is cut to the buffer
        // here. Without this, a clip larger than the buffer would let drawing run past the pixels.
        Target.Clip = Intersect(DC.Clip, DC.Buffer.BoundsRect());
    }
    return !Target.Buffer.Empty();
}

TRGB ResolveColor(const TDCObject& DC, COLORREF Color) {
    // A high byte of 1 marks a palette index, as PALETTEINDEX makes it: 0x01000005 means entry 5
    // of the DC's palette. An index past the end gives a default TRGB. Other values are read as
    // red, green and blue in the low three bytes, whatever the high byte holds.
    if ((Color >> 24) == 0x01) {
        const auto* Palette = Find<TPaletteObject>(AsObject(DC.Palette));
        const size_t Index = Color & 0xFFFF;
        if (!Palette || Index >= Palette->Entries.size()) return TRGB{};
        const PALETTEENTRY& E = Palette->Entries[Index];
        return TRGB{E.peRed, E.peGreen, E.peBlue};
    }
    return TRGB{GetRValue(Color), GetGValue(Color), GetBValue(Color)};
}

void NotifyChanged(const TDCObject& DC, const TRect& Changed) {
    // Rectangles are half-open, so equal edges mean that nothing changed and the handler is not
    // called.
    if (DC.OnChange && Changed.Left < Changed.Right && Changed.Top < Changed.Bottom)
        DC.OnChange(Changed);
}

} // namespace Gdi

namespace {

std::unique_ptr<TDCObject> NewDC(bool IsMemory) {
    auto DC = std::make_unique<TDCObject>();
    DC->IsMemory = IsMemory;
    // Each slot starts with a default object, so SelectObject has a previous handle to answer from
    // the first call on. Only a memory DC gets a bitmap, since a buffer DC draws to its own
    // buffer.
    DC->Palette = DefaultPalette();
    DC->Pen = DefaultPen();
    DC->Brush = DefaultBrush();
    DC->Font = DefaultFont();
    if (IsMemory) DC->Bitmap = DefaultBitmap();
    return DC;
}

// A setting of the DC that Handle names, or Failed when it names none.
template <class T> T DCSetting(HDC Handle, T TDCObject::*Setting, std::type_identity_t<T> Failed) {
    // Failed is wrapped in type_identity_t so that T comes from the member pointer alone. A plain
    // 0 or CLR_INVALID then converts to the setting's type instead of clashing with it.
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    return DC ? DC->*Setting : Failed;
}

// Stores Value as a setting of the DC that Handle names and answers the old one; Failed (and
// nothing stored) when Handle names no DC or Value is not Valid.
template <class T>
T SwapDCSetting(HDC Handle, T TDCObject::*Setting, std::type_identity_t<T> Value,
                std::type_identity_t<T> Failed, bool Valid = true) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Valid) return Failed;
    return std::exchange(DC->*Setting, Value);
}

} // namespace

// Only the description of the buffer is stored. The pixels stay the caller's and must remain valid
// while the DC can still draw to them. Clip is in buffer coordinates; Origin is the buffer
// position of logical 0, 0.
HDC CreateBufferDC(const Host::TPixelBuffer& Buffer, TPoint Origin, const TRect& Clip,
                   TDCChangeHandler OnChange) {
    if (!Host::IsValidPixelBuffer(Buffer)) return nullptr;
    auto DC = NewDC(false);
    DC->Buffer = Buffer;
    DC->Origin = Origin;
    DC->Clip = Clip;
    DC->OnChange = std::move(OnChange);
    return AsHandle<HDC>(AddObject(std::move(DC)));
}

BOOL SetBufferDCTarget(HDC Handle, const Host::TPixelBuffer& Buffer, TPoint Origin,
                       const TRect& Clip) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    // A memory DC is refused because ResolveTarget would ignore a buffer stored in it. For a
    // buffer DC the handle, selected objects, settings and change handler all stay as they were.
    if (!DC || DC->IsMemory || !Host::IsValidPixelBuffer(Buffer)) return FALSE;
    DC->Buffer = Buffer;
    DC->Origin = Origin;
    DC->Clip = Clip;
    return TRUE;
}

BOOL GetDCBuffer(HDC Handle, Host::TPixelBuffer& Buffer) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    TTarget Target;
    if (!DC || !ResolveTarget(*DC, Target)) return FALSE;
    // Hands out the whole buffer; the DC's origin and clip are not applied to it. On failure the
    // caller's Buffer is left untouched.
    Buffer = Target.Buffer;
    return TRUE;
}

HDC CreateCompatibleDC(HDC) {
    // The DC passed in plays no part: the pixel format is that of whichever bitmap is selected, at
    // first the default one.
    return AsHandle<HDC>(AddObject(NewDC(true)));
}

BOOL DeleteDC(HDC Handle) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    // Clears the mark before the DC goes, or the bitmap could not be selected into another DC
    // again. Stock bitmaps carry no mark.
    if (auto* Bitmap = Find<TBitmapObject>(AsObject(DC->Bitmap)); Bitmap && !Bitmap->Stock)
        Bitmap->SelectedInto = nullptr;
    RemoveObject(AsObject(Handle));
    return TRUE;
}

HGDIOBJ SelectObject(HDC Handle, HGDIOBJ Object) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    TObject* Found = FindObject(Object);
    if (!DC || !Found) return nullptr;
    // Works on the handle slot of whichever type it is given: it stores the new handle converted
    // to that type and answers the old one as a plain HGDIOBJ.
    auto Swap = [Object](auto& Slot) {
        HGDIOBJ Previous = AsObject(Slot);
        Slot = AsHandle<std::remove_reference_t<decltype(Slot)>>(Object);
        return Previous;
    };
    switch (Found->Kind) {
    case TKind::Bitmap: {
        auto* Bitmap = static_cast<TBitmapObject*>(Found);
        if (!DC->IsMemory) return nullptr;
        // Has to come before the SelectedInto test: a bitmap already in this DC is marked as taken
        // and would otherwise be refused.
        if (AsObject(DC->Bitmap) == Object) return Object;
        if (Bitmap->SelectedInto) return nullptr; // one DC at a time
        // The outgoing bitmap is released before the slot is overwritten, while its handle can
        // still be read from the DC. Stock bitmaps are skipped in both directions, so many DCs can
        // share one.
        if (auto* Old = Find<TBitmapObject>(AsObject(DC->Bitmap)); Old && !Old->Stock)
            Old->SelectedInto = nullptr;
        if (!Bitmap->Stock) Bitmap->SelectedInto = Handle;
        return Swap(DC->Bitmap);
    }
    case TKind::Pen:
        return Swap(DC->Pen);
    case TKind::Brush:
        return Swap(DC->Brush);
    case TKind::Font:
        return Swap(DC->Font);
    case TKind::Palette:
    case TKind::DC:
        return nullptr;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC Handle, UINT ObjectType) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return nullptr;
    switch (ObjectType) {
    case OBJ_BITMAP:
        return AsObject(DC->Bitmap);
    case OBJ_PAL:
        return AsObject(DC->Palette);
    case OBJ_PEN:
        return AsObject(DC->Pen);
    case OBJ_BRUSH:
        return AsObject(DC->Brush);
    case OBJ_FONT:
        return AsObject(DC->Font);
    default:
        return nullptr;
    }
}

// Size and depth describe the current target, so a memory DC's answers change with its bitmap. An
// unknown index gives 0, as does a DC without pixels.
int GetDeviceCaps(HDC Handle, int Index) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    TTarget Target;
    if (!DC || !ResolveTarget(*DC, Target)) return 0;
    const int32_t Bits = Target.Buffer.BitCount;
    switch (Index) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
        return Target.Buffer.Width;
    case VERTRES:
        return Target.Buffer.Height;
    case BITSPIXEL:
        return Bits;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // At 8 bits this is 1 << 8 = 256; deeper formats have no colour table and answer -1.
        return Bits <= 8 ? (1 << Bits) : -1;
    case RASTERCAPS: {
        const int Caps = RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        return Bits <= 8 ? Caps | RC_PALETTE : Caps;
    }
    case LOGPIXELSX:
    case LOGPIXELSY:
        // Fixed at 96 dots per inch, whatever the target is.
        return 96;
    case SIZEPALETTE:
        return Bits <= 8 ? (1 << Bits) : 0;
    case NUMRESERVED:
        return Bits == 8 ? 20 : 0;
    case COLORRES:
        return Bits <= 8 ? 18 : Bits == 16 ? 16 : 24;
    default:
        return 0;
    }
}

int SetStretchBltMode(HDC Handle, int Mode) {
    // The accepted modes start at 1, so the failure answer 0 cannot be mistaken for a previous
    // mode. SetBkMode relies on the same thing.
    return SwapDCSetting(Handle, &TDCObject::StretchMode, Mode, 0,
                         Mode >= BLACKONWHITE && Mode <= HALFTONE);
}

int GetStretchBltMode(HDC Handle) {
    return DCSetting(Handle, &TDCObject::StretchMode, 0);
}

COLORREF SetTextColor(HDC Handle, COLORREF Color) {
    // The colour is stored as given, without a check. A palette index therefore stays an index and
    // is not turned into a fixed colour here.
    return SwapDCSetting(Handle, &TDCObject::TextColor, Color, CLR_INVALID);
}

COLORREF GetTextColor(HDC Handle) {
    return DCSetting(Handle, &TDCObject::TextColor, CLR_INVALID);
}

COLORREF SetBkColor(HDC Handle, COLORREF Color) {
    return SwapDCSetting(Handle, &TDCObject::BkColor, Color, CLR_INVALID);
}

COLORREF GetBkColor(HDC Handle) {
    return DCSetting(Handle, &TDCObject::BkColor, CLR_INVALID);
}

int SetBkMode(HDC Handle, int Mode) {
    return SwapDCSetting(Handle, &TDCObject::BkMode, Mode, 0,
                         Mode == TRANSPARENT || Mode == OPAQUE);
}

int GetBkMode(HDC Handle) {
    return DCSetting(Handle, &TDCObject::BkMode, 0);
}

int GetClipBox(HDC Handle, TRect* Rect) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Rect) return ERROR;
    TTarget Target;
    // ResolveTarget succeeds even with an empty clip, so emptiness is tested separately. Both
    // cases clear Rect and answer NULLREGION, whereas a bad handle or null Rect gives ERROR and
    // writes nothing.
    if (!ResolveTarget(*DC, Target) || Target.Clip.Left >= Target.Clip.Right ||
        Target.Clip.Top >= Target.Clip.Bottom) {
        *Rect = TRect{};
        return NULLREGION;
    }
    *Rect = TRect{Target.Clip.Left - Target.Origin.X, Target.Clip.Top - Target.Origin.Y,
                  Target.Clip.Right - Target.Origin.X, Target.Clip.Bottom - Target.Origin.Y};
    // The box was moved from buffer to logical coordinates: a clip from 10 to 50 with origin 10 is
    // answered as 0 to 40.
    return SIMPLEREGION;
}

BOOL GdiFlush() {
    return TRUE;
}

} // namespace Win
