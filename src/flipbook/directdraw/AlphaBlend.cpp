#include <flipbook/directdraw/AlphaBlend.h>

#include <algorithm>
#include <cstring>

namespace DXDraws {

bool PixelLayoutOf(const DirectX::DDPIXELFORMAT& Format, TPixelLayout& Layout) {
    const Win::DWORD R = Format.dwRBitMask, G = Format.dwGBitMask, B = Format.dwBBitMask;
    switch (Format.dwRGBBitCount) {
    case 16:
        if (R == 0xF800 && G == 0x07E0 && B == 0x001F) {
            Layout = TPixelLayout::Rgb565;
            return true;
        }
        if (R == 0x7C00 && G == 0x03E0 && B == 0x001F) {
            Layout = TPixelLayout::Rgb555;
            return true;
        }
        return false;
    case 24:
    case 32:
        if (R != 0xFF0000 || G != 0x00FF00 || B != 0x0000FF) return false;
        Layout = Format.dwRGBBitCount == 24 ? TPixelLayout::Rgb888 : TPixelLayout::Xrgb8888;
        return true;
    default:
        return false;
    }
}

namespace {

// One channel of a target value D (0-255) under a source channel C and alpha A, premultiplied.
template <TBlendMode Mode> uint32_t BlendChannel(uint32_t D, uint32_t C, uint32_t A) {
    if constexpr (Mode == TBlendMode::Normal) return C + Div255(D * (255 - A));
    if constexpr (Mode == TBlendMode::Add) return std::min<uint32_t>(255, D + C);
    if constexpr (Mode == TBlendMode::Multiply) return Div255(D * (255 - A + C));
    if constexpr (Mode == TBlendMode::Subtract) return D > C ? D - C : 0;
}

// A $00RRGGBB target under a premultiplied $AARRGGBB source.
template <TBlendMode Mode> uint32_t BlendPixel(uint32_t D, uint32_t S) {
    const uint32_t A = S >> 24;
    return BlendChannel<Mode>((D >> 16) & 0xFF, (S >> 16) & 0xFF, A) << 16 |
           BlendChannel<Mode>((D >> 8) & 0xFF, (S >> 8) & 0xFF, A) << 8 |
           BlendChannel<Mode>(D & 0xFF, S & 0xFF, A);
}

uint32_t ScaleByOpacity(uint32_t S, uint32_t Opacity) {
    return Div255((S >> 24) * Opacity) << 24 | Div255(((S >> 16) & 0xFF) * Opacity) << 16 |
           Div255(((S >> 8) & 0xFF) * Opacity) << 8 | Div255((S & 0xFF) * Opacity);
}

template <TPixelLayout Layout> constexpr size_t BytesPerPixel() {
    if constexpr (Layout == TPixelLayout::Rgb888) return 3;
    if constexpr (Layout == TPixelLayout::Xrgb8888) return 4;
    return 2;
}

uint32_t Widen5(uint32_t V) {
    return V << 3 | V >> 2;
}
uint32_t Widen6(uint32_t V) {
    return V << 2 | V >> 4;
}

// The target pixel at P as $00RRGGBB.
template <TPixelLayout Layout> uint32_t Load(const uint8_t* P) {
    if constexpr (Layout == TPixelLayout::Rgb888) {
        return uint32_t{P[0]} | uint32_t{P[1]} << 8 | uint32_t{P[2]} << 16;
    } else if constexpr (Layout == TPixelLayout::Xrgb8888) {
        uint32_t V;
        std::memcpy(&V, P, 4);
        return V & 0xFFFFFF;
    } else {
        uint16_t V;
        std::memcpy(&V, P, 2);
        if constexpr (Layout == TPixelLayout::Rgb565)
            return Widen5(V >> 11) << 16 | Widen6((V >> 5) & 0x3F) << 8 | Widen5(V & 0x1F);
        return Widen5((V >> 10) & 0x1F) << 16 | Widen5((V >> 5) & 0x1F) << 8 | Widen5(V & 0x1F);
    }
}

template <TPixelLayout Layout> void Store(uint8_t* P, uint32_t C) {
    if constexpr (Layout == TPixelLayout::Rgb888) {
        P[0] = static_cast<uint8_t>(C);
        P[1] = static_cast<uint8_t>(C >> 8);
        P[2] = static_cast<uint8_t>(C >> 16);
    } else if constexpr (Layout == TPixelLayout::Xrgb8888) {
        uint32_t V;
        std::memcpy(&V, P, 4);
        V = (V & 0xFF000000) | C;
        std::memcpy(P, &V, 4);
    } else {
        const uint32_t R = (C >> 16) & 0xFF, G = (C >> 8) & 0xFF, B = C & 0xFF;
        uint16_t V;
        if constexpr (Layout == TPixelLayout::Rgb565) {
            V = static_cast<uint16_t>((R >> 3) << 11 | (G >> 2) << 5 | B >> 3);
        } else {
            std::memcpy(&V, P, 2);
            V = static_cast<uint16_t>((V & 0x8000) | (R >> 3) << 10 | (G >> 3) << 5 | B >> 3);
        }
        std::memcpy(P, &V, 2);
    }
}

template <TPixelLayout Layout, TBlendMode Mode>
void BlendRowOf(uint8_t* Target, const uint32_t* Source, ptrdiff_t SourceStep, int32_t Count,
                uint32_t Opacity) {
    for (int32_t I = 0; I < Count; I++, Target += BytesPerPixel<Layout>(), Source += SourceStep) {
        uint32_t S = *Source;
        if (Opacity != 255) S = ScaleByOpacity(S, Opacity);
        if (S == 0) continue; // nothing of it shows, whatever the mode
        if (Mode == TBlendMode::Normal && S >> 24 == 255) {
            Store<Layout>(Target, S & 0xFFFFFF);
            continue;
        }
        Store<Layout>(Target, BlendPixel<Mode>(Load<Layout>(Target), S));
    }
}

using TRowKernel = void (*)(uint8_t*, const uint32_t*, ptrdiff_t, int32_t, uint32_t);

template <TPixelLayout Layout> constexpr TRowKernel KernelFor(TBlendMode Mode) {
    switch (Mode) {
    case TBlendMode::Add:
        return BlendRowOf<Layout, TBlendMode::Add>;
    case TBlendMode::Multiply:
        return BlendRowOf<Layout, TBlendMode::Multiply>;
    case TBlendMode::Subtract:
        return BlendRowOf<Layout, TBlendMode::Subtract>;
    default:
        return BlendRowOf<Layout, TBlendMode::Normal>;
    }
}

} // namespace

void BlendRow(TPixelLayout Layout, TBlendMode Mode, uint8_t* Target, const uint32_t* Source,
              ptrdiff_t SourceStep, int32_t Count, uint8_t Opacity) {
    TRowKernel Kernel = nullptr;
    switch (Layout) {
    case TPixelLayout::Rgb565:
        Kernel = KernelFor<TPixelLayout::Rgb565>(Mode);
        break;
    case TPixelLayout::Rgb555:
        Kernel = KernelFor<TPixelLayout::Rgb555>(Mode);
        break;
    case TPixelLayout::Rgb888:
        Kernel = KernelFor<TPixelLayout::Rgb888>(Mode);
        break;
    case TPixelLayout::Xrgb8888:
        Kernel = KernelFor<TPixelLayout::Xrgb8888>(Mode);
        break;
    }
    Kernel(Target, Source, SourceStep, Count, Opacity);
}

} // namespace DXDraws
