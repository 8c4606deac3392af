// Blt and BltFast of the software surface: checking and clipping, then the loops of Blitter.h.
#include <flipbook/platform/directx/Device.h>
#include <flipbook/platform/directx/Surface.h>

#include <limits>

namespace DirectX::Software {

namespace {

// A rectangle whose width or height does not fit 32 bits cannot be blitted.
bool TooLarge(const Win::TRect& R) {
    // The sides are widened to 64 bits before subtracting, since the difference of two 32-bit
    // edges can overflow: Left -2000000000 and Right 2000000000 give 4000000000, which is over the
    // limit of 2147483647.
    constexpr int64_t Limit = std::numeric_limits<int32_t>::max();
    return int64_t(R.Right) - R.Left > Limit || int64_t(R.Bottom) - R.Top > Limit;
}

// Right and Bottom are exclusive, so 0..640 is inside a surface 640 wide and 0..641 is not. An
// empty rectangle is never inside, so callers that pass this test also know that width and height
// are at least 1.
bool Inside(const Win::TRect& R, const Blit::TPixels& P) {
    return !Win::IsEmpty(R) && R.Left >= 0 && R.Top >= 0 && R.Right <= P.Width &&
           R.Bottom <= P.Height;
}

bool SameFormat(const DDPIXELFORMAT& A, const DDPIXELFORMAT& B) {
    // Only these kinds, the bit count and the colour masks are compared; other flags may differ.
    // Attached palettes are not looked at, so two 8-bit surfaces match whatever their palettes
    // hold.
    const DWORD Kind = DDPF_RGB | DDPF_PALETTEINDEXED8 | DDPF_ZBUFFER;
    return (A.dwFlags & Kind) == (B.dwFlags & Kind) && A.dwRGBBitCount == B.dwRGBBitCount &&
           A.dwRBitMask == B.dwRBitMask && A.dwGBitMask == B.dwGBitMask &&
           A.dwBBitMask == B.dwBBitMask;
}

// Room for a copy of source pixels that a blit onto the same surface would overwrite; it grows
// to the largest such blit and is then reused.
std::vector<uint8_t>& Scratch() {
    // One buffer serves every surface, so a saved copy holds only until the next SavedCopy call. A
    // blit must finish reading it before another is made.
    static std::vector<uint8_t> Bytes;
    return Bytes;
}

// The pixels of SrcRect copied to the scratch room, as a surface of their own.
Blit::TPixels SavedCopy(const Blit::TPixels& S, const Win::TRect& SrcRect) {
    std::vector<uint8_t>& Copy = Scratch();
    // Rows are packed without padding, so the pitch is just the row's bytes: 100 x 50 pixels of 2
    // bytes take 200 bytes a row and 10000 in all. SrcRect must already be known to lie inside S.
    // The copy starts at 0, 0, so callers must also move their source rectangle there.
    const int32_t RowBytes = SrcRect.Width() * S.BytesPerPixel;
    Copy.resize(size_t(RowBytes) * size_t(SrcRect.Height()));
    const Blit::TPixels Saved{Copy.data(), RowBytes, SrcRect.Width(), SrcRect.Height(),
                              S.BytesPerPixel};
    Blit::Copy(Saved, 0, 0, S, SrcRect);
    return Saved;
}

} // namespace

// Needs an attached clipper; DoBlt calls it only after testing FClipper. The result points into
// the vector that the clipper hands out by reference and owns nothing.
TSurface::TClipRects TSurface::ClipperRects() {
    const Win::TRect Whole{0, 0, static_cast<int32_t>(FDesc.dwWidth),
                           static_cast<int32_t>(FDesc.dwHeight)};
    // A clipper's window lives on the screen; on other surfaces it does not narrow anything.
    const std::vector<Win::TRect>& Rects = FClipper->ClipRects(Whole, OnScreen());
    return {Rects.data(), Rects.size()};
}

HRESULT TSurface::DoBlt(const RECT* DestRect, TSurface* Source, bool SourceGiven,
                        const RECT* SrcRect, DWORD Flags, const DDBLTFX* BltFX) {
    // The wait flags are accepted but change nothing here: a locked surface answers
    // DDERR_SURFACEBUSY at once, even with DDBLT_WAIT.
    constexpr DWORD Supported = DDBLT_COLORFILL | DDBLT_DEPTHFILL | DDBLT_DDFX | DDBLT_KEYSRC |
                                DDBLT_KEYSRCOVERRIDE | DDBLT_WAIT | DDBLT_ASYNC | DDBLT_DONOTWAIT;
    if ((Flags & ~Supported) != 0) return DDERR_UNSUPPORTED;
    const bool Fill = (Flags & (DDBLT_COLORFILL | DDBLT_DEPTHFILL)) != 0;
    const bool NeedsFX = Fill || (Flags & (DDBLT_DDFX | DDBLT_KEYSRCOVERRIDE)) != 0;
    // Every later read of BltFX depends on one of the flags gathered in NeedsFX, so this one check
    // covers them all. Without those flags BltFX may be null and is not read.
    if (NeedsFX && (BltFX == nullptr || BltFX->dwSize != DDBLTFX_SIZE)) return DDERR_INVALIDPARAMS;
    // DD_OK is zero, so any non-zero result leaves here. This comes before Pixels() because a lost
    // surface has no reachable pixels.
    if (HRESULT Result = Usable()) return Result;
    const Blit::TPixels D = Pixels();
    const Win::TRect Dest = DestRect != nullptr ? *DestRect : Win::TRect{0, 0, D.Width, D.Height};
    if (Win::IsEmpty(Dest) || TooLarge(Dest)) return DDERR_INVALIDRECT;
    // Without a clipper the rectangle must lie on the surface; with one it is cut to its area.
    TClipRects Clips{&Dest, 1};
    if (FClipper != nullptr)
        Clips = ClipperRects();
    else if (!Inside(Dest, D))
        return DDERR_INVALIDRECT;

    // A fill ignores Source, keys and mirroring. With a clipper each visible piece is filled
    // separately, and when there is none the call still succeeds. If both fill flags are set, the
    // colour is used rather than the depth.
    if (Fill) {
        const uint32_t Value =
            (Flags & DDBLT_COLORFILL) != 0 ? BltFX->dwFillColor : BltFX->dwFillDepth;
        for (size_t I = 0; I < Clips.Count; ++I) {
            const Win::TRect R = Win::Intersect(Dest, Clips.Rects[I]);
            if (Win::IsEmpty(R)) continue;
            Blit::Fill(D, R, Value);
            FinishWrite(R);
        }
        return DD_OK;
    }
    // A null source pointer and a pointer that did not resolve to a TSurface give different
    // errors, which is why SourceGiven travels beside Source.
    if (!SourceGiven) return DDERR_INVALIDPARAMS;
    if (Source == nullptr) return DDERR_INVALIDOBJECT;

    // Declared outside the branch because Key may point to it until the copy is done.
    Blit::TKey OverrideKey;
    const Blit::TKey* Key = nullptr;
    if ((Flags & DDBLT_KEYSRCOVERRIDE) != 0) {
        const uint32_t Mask = Blit::PixelMask(D.BytesPerPixel);
        const uint32_t Low = BltFX->ddckSrcColorkey.dwColorSpaceLowValue & Mask;
        const uint32_t High = BltFX->ddckSrcColorkey.dwColorSpaceHighValue & Mask;
        // A key is a low value and the distance to the high one: 5 to 9 becomes {5, 4}. A high
        // value below the low one gives distance 0, so only the low value matches, where a plain
        // subtraction would wrap round to a huge range.
        OverrideKey = Blit::TKey{Low, High >= Low ? High - Low : 0};
        Key = &OverrideKey;
    } else if ((Flags & DDBLT_KEYSRC) != 0) {
        // Reached only without an override, which takes precedence when both flags are set. The
        // key belongs to the source surface, not to this one.
        Key = Source->SourceKey();
        if (Key == nullptr) return DDERR_COLORKEYNOTSET;
    }
    bool MirrorLeftRight = false;
    bool MirrorUpDown = false;
    if ((Flags & DDBLT_DDFX) != 0) {
        if ((BltFX->dwDDFX & (DDBLTFX_ROTATE90 | DDBLTFX_ROTATE180 | DDBLTFX_ROTATE270)) != 0)
            return DDERR_UNSUPPORTED;
        MirrorLeftRight = (BltFX->dwDDFX & DDBLTFX_MIRRORLEFTRIGHT) != 0;
        MirrorUpDown = (BltFX->dwDDFX & DDBLTFX_MIRRORUPDOWN) != 0;
    }
    // The source may still be lost or locked at this point. CopyFrom and CopyFromEach test that,
    // the pixel format and the source rectangle before any pixel is read through S.
    const Blit::TPixels S = Source->Pixels();
    const Win::TRect Src = SrcRect != nullptr ? *SrcRect : Win::TRect{0, 0, S.Width, S.Height};
    if (Clips.Count == 1)
        return CopyFrom(D, *Source, S, Dest, Clips.Rects[0], Src, Key, MirrorLeftRight,
                        MirrorUpDown);
    return CopyFromEach(D, *Source, S, Dest, Clips, Src, Key, MirrorLeftRight, MirrorUpDown);
}

HRESULT TSurface::DoBltFast(DWORD X, DWORD Y, TSurface* Source, bool SourceGiven,
                            const RECT* SrcRect, DWORD Flags) {
    if ((Flags & DDBLTFAST_DESTCOLORKEY) != 0) return DDERR_UNSUPPORTED;
    if ((Flags & ~(DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT | DDBLTFAST_DONOTWAIT)) != 0)
        return DDERR_INVALIDPARAMS;
    // An attached clipper refuses the call outright, even if the whole rectangle would be visible.
    if (FClipper != nullptr) return DDERR_BLTFASTCANTCLIP;
    if (HRESULT Result = Usable()) return Result;
    if (!SourceGiven) return DDERR_INVALIDPARAMS;
    if (Source == nullptr) return DDERR_INVALIDOBJECT;
    const Blit::TKey* Key = nullptr;
    if ((Flags & DDBLTFAST_SRCCOLORKEY) != 0) {
        Key = Source->SourceKey();
        if (Key == nullptr) return DDERR_COLORKEYNOTSET;
    }
    // These checks are made here because the usual path below goes straight to CopyUnscaled, which
    // checks nothing itself.
    if (HRESULT Result = Source->Usable()) return Result;
    if (!SameFormat(FDesc.ddpfPixelFormat, Source->FDesc.ddpfPixelFormat))
        return DDERR_INVALIDPIXELFORMAT;
    const Blit::TPixels S = Source->Pixels();
    const Win::TRect Src = SrcRect != nullptr ? *SrcRect : Win::TRect{0, 0, S.Width, S.Height};
    const Blit::TPixels D = Pixels();
    // The comparison is unsigned, so a caller's -1 arrives as 4294967295 and is refused before the
    // cast to int32_t. X equal to the width gets through here but fails the next test, as Src is
    // not empty.
    if (X > DWORD(D.Width) || Y > DWORD(D.Height) || !Inside(Src, S)) return DDERR_INVALIDRECT;
    const Win::TRect Dest = Win::Bounds(int32_t(X), int32_t(Y), Src.Width(), Src.Height());
    // Nothing is clipped: 50 pixels placed at X 600 on a surface 640 wide would end at 650, so the
    // whole call fails.
    if (!Inside(Dest, D)) return DDERR_INVALIDRECT;
    // Keyed copies read whole blocks ahead, so overlapping ones take the general path.
    if (Key != nullptr && D.Bits == S.Bits && !Win::IsEmpty(Intersect(Src, Dest)))
        return CopyFrom(D, *Source, S, Dest, Dest, Src, Key, false, false);
    CopyUnscaled(D, *Source, S, Dest.Left, Dest.Top, Src, Key);
    FinishWrite(Dest);
    return DD_OK;
}

HRESULT TSurface::CopyFrom(const Blit::TPixels& D, TSurface& Source, Blit::TPixels S,
                           const Win::TRect& DestRect, const Win::TRect& Clip,
                           const Win::TRect& SrcRect, const Blit::TKey* Key, bool MirrorLeftRight,
                           bool MirrorUpDown) {
    // All checks come before the test for an empty visible part, so a blit that is clipped away
    // entirely still reports a bad source.
    if (HRESULT Result = Source.Usable()) return Result;
    if (!SameFormat(FDesc.ddpfPixelFormat, Source.FDesc.ddpfPixelFormat))
        return DDERR_INVALIDPIXELFORMAT;
    if (!Inside(SrcRect, S)) return DDERR_INVALIDRECT;
    const Win::TRect Visible = Win::Intersect(DestRect, Clip);
    if (Win::IsEmpty(Visible)) return DD_OK;
    // Comparing the pixel addresses rather than the surface objects also catches duplicates, which
    // share one memory.
    const bool SameMemory = D.Bits == S.Bits;
    const bool Scaled =
        DestRect.Width() != SrcRect.Width() || DestRect.Height() != SrcRect.Height();

    if (!Scaled && !MirrorLeftRight && !MirrorUpDown) {
        // The unscaled copy: cut both rectangles by the clipped amount.
        Win::TRect Src = SrcRect;
        // Unscaled pixels map one to one, so the source is cut by the same amounts. With DestRect
        // 100..200, Visible 120..180 and SrcRect 0..100, Src becomes 20..80.
        Src.Left += Visible.Left - DestRect.Left;
        Src.Top += Visible.Top - DestRect.Top;
        Src.Right = Src.Left + Visible.Width();
        Src.Bottom = Src.Top + Visible.Height();
        // Keyed copies read whole blocks ahead, so overlapping ones take the general path below.
        const bool Overlapping = SameMemory && !Win::IsEmpty(Intersect(Src, Visible));
        // Unkeyed copies take this way even when they overlap themselves, so Blit::Copy has to
        // cope with overlap.
        if (Key == nullptr || !Overlapping) {
            CopyUnscaled(D, Source, S, Visible.Left, Visible.Top, Src, Key);
            FinishWrite(Visible);
            return DD_OK;
        }
    }
    Win::TRect Src = SrcRect;
    if (SameMemory && !Win::IsEmpty(Intersect(SrcRect, DestRect))) {
        // Read from a copy of the source rectangle so that no pixel is read after it was written.
        S = SavedCopy(S, SrcRect);
        // S and Src change together: the saved copy holds just the source rectangle, with its
        // corner at 0, 0.
        Src = Win::TRect{0, 0, SrcRect.Width(), SrcRect.Height()};
    }
    Blit::TStretch B;
    // DestRect is passed uncut, with the visible part apart in Clip, because the scale follows
    // from the whole rectangles. Ten source pixels over 100 are enlarged ten times; a DestRect cut
    // to 50 would squeeze the same ten into half the room.
    B.DestRect = DestRect;
    B.Clip = Visible;
    B.SrcRect = Src;
    B.MirrorLeftRight = MirrorLeftRight;
    B.MirrorUpDown = MirrorUpDown;
    B.Keyed = Key != nullptr;
    if (Key != nullptr) B.Key = *Key;
    Blit::Stretch(D, S, B);
    FinishWrite(Visible);
    return DD_OK;
}

HRESULT TSurface::CopyFromEach(const Blit::TPixels& D, TSurface& Source, Blit::TPixels S,
                               const Win::TRect& DestRect, TClipRects Clips,
                               const Win::TRect& SrcRect, const Blit::TKey* Key,
                               bool MirrorLeftRight, bool MirrorUpDown) {
    // With nothing to write inside, the blit is still checked.
    if (Clips.Count == 0)
        return CopyFrom(D, Source, S, DestRect, Win::TRect{}, SrcRect, Key, MirrorLeftRight,
                        MirrorUpDown);
    // Pieces apart from each other read nothing that another wrote unless the copy lies within
    // one surface and overlaps itself.
    if (D.Bits != S.Bits || Win::IsEmpty(Intersect(SrcRect, DestRect))) {
        // CopyFrom repeats its checks for each piece, but they do not depend on the clip, so a bad
        // source fails on the first piece, before anything is written.
        for (size_t I = 0; I < Clips.Count; ++I)
            if (HRESULT Result = CopyFrom(D, Source, S, DestRect, Clips.Rects[I], SrcRect, Key,
                                          MirrorLeftRight, MirrorUpDown))
                return Result;
        return DD_OK;
    }
    // The same checks as in CopyFrom, needed here because SavedCopy reads the source directly.
    if (HRESULT Result = Source.Usable()) return Result;
    if (!SameFormat(FDesc.ddpfPixelFormat, Source.FDesc.ddpfPixelFormat))
        return DDERR_INVALIDPIXELFORMAT;
    if (!Inside(SrcRect, S)) return DDERR_INVALIDRECT;
    // Every piece reads from one copy of the source rectangle, made before any is written.
    Blit::TStretch B;
    B.DestRect = DestRect;
    B.SrcRect = Win::TRect{0, 0, SrcRect.Width(), SrcRect.Height()};
    B.MirrorLeftRight = MirrorLeftRight;
    B.MirrorUpDown = MirrorUpDown;
    B.Keyed = Key != nullptr;
    if (Key != nullptr) B.Key = *Key;
    // Calling CopyFrom for each piece would save the source anew each time, and the second copy
    // could already contain pixels written by the first piece.
    const Blit::TPixels Saved = SavedCopy(S, SrcRect);
    for (size_t I = 0; I < Clips.Count; ++I) {
        B.Clip = Win::Intersect(DestRect, Clips.Rects[I]);
        if (Win::IsEmpty(B.Clip)) continue;
        Blit::Stretch(D, Saved, B);
        FinishWrite(B.Clip);
    }
    return DD_OK;
}

void TSurface::CopyUnscaled(const Blit::TPixels& D, TSurface& Source, const Blit::TPixels& S,
                            int32_t X, int32_t Y, const Win::TRect& SrcRect,
                            const Blit::TKey* Key) {
    if (Key == nullptr) {
        Blit::Copy(D, X, Y, S, SrcRect);
        return;
    }
    TSurfaceMemory& M = *Source.FMemory;
    // The forms belong to the source's memory and are tried as they stand first; only when they do
    // not fit is the call made that may remake them.
    const bool FormsFit = Source.KeyedFormsFit(*Key) || Source.MakeKeyedFormsOnReuse(*Key);
    // Sprite-sized rows go blockwise through the whole rectangle, less the rows that the runs
    // show to be all key; runs pay for wider rows.
    constexpr int32_t BlockwiseRowBytes = 512;
    // The limit is in bytes, so it is 512 pixels at 1 byte each, 256 at 2 and 128 at 4.
    const int32_t RowBytes = SrcRect.Width() * S.BytesPerPixel;
    const bool Compares = Blit::KeyedCopyIsBlockwise(S.BytesPerPixel, SrcRect.Width(), *Key);
    // Without fitting forms neither runs nor mask may be used, as they could describe older pixels
    // or another key. Each pixel is then tested against the key itself.
    if (!FormsFit) {
        Blit::CopyKeyed(D, X, Y, S, SrcRect, *Key);
        return;
    }
    if (RowBytes > BlockwiseRowBytes ||
        (!Compares && !Blit::MaskedCopyIsBlockwise(S.BytesPerPixel, SrcRect.Width()))) {
        Blit::CopyRuns(D, X, Y, S, SrcRect, M.RowStart.data(), M.Runs.data());
        return;
    }
    // At 2 bytes a pixel, a sprite 100 wide has 200-byte rows and can come here, while one 300
    // wide has 600 and went through the runs above.
    const Win::TRect Opaque = Blit::WithoutKeyRows(
        SrcRect, {M.RowStart.data(), M.Runs.data(), M.RunRowsBelow.data(), M.RunRowsAbove.data()});
    // Every row is key, so there is nothing to draw.
    if (Opaque.Top >= Opaque.Bottom) return;
    // The destination moves down by the rows dropped at the top: with SrcRect.Top 10, Opaque.Top
    // 13 and Y 50, drawing starts at 53.
    const int32_t OpaqueY = Y + Opaque.Top - SrcRect.Top;
    if (Compares)
        Blit::CopyKeyed(D, X, OpaqueY, S, Opaque, *Key);
    else
        Blit::CopyMasked(D, X, OpaqueY, S, Opaque, M.Mask.data());
}

// The three versions differ only in the interface type of Source; each resolves it to the TSurface
// behind it and shares DoBlt. The null test is made on the caller's own pointer, so that DoBlt can
// tell no source from an unusable one.
HRESULT TSurface::Blt(const RECT* DestRect, IDirectDrawSurface* Source, const RECT* SrcRect,
                      DWORD Flags, const DDBLTFX* BltFX) {
    return DoBlt(DestRect, ImplementationOf<TSurface>(Source), Source != nullptr, SrcRect, Flags,
                 BltFX);
}
HRESULT TSurface::Blt(const RECT* DestRect, IDirectDrawSurface4* Source, const RECT* SrcRect,
                      DWORD Flags, const DDBLTFX* BltFX) {
    return DoBlt(DestRect, ImplementationOf<TSurface>(Source), Source != nullptr, SrcRect, Flags,
                 BltFX);
}
HRESULT TSurface::Blt(const RECT* DestRect, IDirectDrawSurface7* Source, const RECT* SrcRect,
                      DWORD Flags, const DDBLTFX* BltFX) {
    return DoBlt(DestRect, ImplementationOf<TSurface>(Source), Source != nullptr, SrcRect, Flags,
                 BltFX);
}
// As with Blt, all versions meet in one function, DoBltFast, so a rule changed there holds for
// each interface.
HRESULT TSurface::BltFast(DWORD X, DWORD Y, IDirectDrawSurface* Source, const RECT* SrcRect,
                          DWORD Flags) {
    return DoBltFast(X, Y, ImplementationOf<TSurface>(Source), Source != nullptr, SrcRect, Flags);
}
HRESULT TSurface::BltFast(DWORD X, DWORD Y, IDirectDrawSurface4* Source, const RECT* SrcRect,
                          DWORD Flags) {
    return DoBltFast(X, Y, ImplementationOf<TSurface>(Source), Source != nullptr, SrcRect, Flags);
}
HRESULT TSurface::BltFast(DWORD X, DWORD Y, IDirectDrawSurface7* Source, const RECT* SrcRect,
                          DWORD Flags) {
    return DoBltFast(X, Y, ImplementationOf<TSurface>(Source), Source != nullptr, SrcRect, Flags);
}

} // namespace DirectX::Software
