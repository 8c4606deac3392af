// Turned and scaled alpha images: quarter turns and whole scales move pixels exactly (against
// the pixel moves written out), a 45-degree turn covers what a rotated square covers, and the
// bounds hold every pixel drawn.
#include "SurfaceFixture.h"

#include <cmath>
#include <vector>

namespace {

using namespace DXDraws;
using WrapperTests::ExpectPixels;
using WrapperTests::SurfaceTest;

constexpr uint32_t Background = 0x00102030;
constexpr int32_t W = 4, H = 2;

// Opaque pixels, each its own colour.
uint32_t SourcePixel(int32_t X, int32_t Y) {
    return 0xFF000000u | static_cast<uint32_t>(0x40 + X * 0x20) << 16 |
           static_cast<uint32_t>(0x80 + Y * 0x30) << 8 | 0x11;
}

TAlphaImage Picture(int32_t Width, int32_t Height, uint32_t (*Pixel)(int32_t, int32_t)) {
    std::vector<uint32_t> Pixels;
    for (int32_t Y = 0; Y < Height; Y++)
        for (int32_t X = 0; X < Width; X++)
            Pixels.push_back(Pixel(X, Y));
    TAlphaImage Image;
    Image.Assign(Pixels.data(), Width, Height, Width);
    return Image;
}

TEST_F(SurfaceTest, QuarterTurnsAndWholeScalesMovePixelsExactly) {
    struct Case {
        const char* Name;
        double Angle, ScaleX, ScaleY;
        TFilter Filter;
        // The drawn area's top-left corner and size, and which source pixel lands at (I, J) of it.
        int32_t Left, Top, Width, Height;
        int32_t (*SourceX)(int32_t I, int32_t J);
        int32_t (*SourceY)(int32_t I, int32_t J);
    };
    // The pivot, the picture's middle (2, 1), lands on (10, 6).
    const Case Cases[] = {
        {"0", 0, 1, 1, TFilter::Nearest, 8, 5, 4, 2, [](int32_t I, int32_t) { return I; },
         [](int32_t, int32_t J) { return J; }},
        {"90", 90, 1, 1, TFilter::Nearest, 9, 4, 2, 4, [](int32_t, int32_t J) { return J; },
         [](int32_t I, int32_t) { return H - 1 - I; }},
        {"180", 180, 1, 1, TFilter::Nearest, 8, 5, 4, 2,
         [](int32_t I, int32_t) { return W - 1 - I; },
         [](int32_t, int32_t J) { return H - 1 - J; }},
        {"270", 270, 1, 1, TFilter::Nearest, 9, 4, 2, 4,
         [](int32_t, int32_t J) { return W - 1 - J; }, [](int32_t I, int32_t) { return I; }},
        {"-90", -90, 1, 1, TFilter::Nearest, 9, 4, 2, 4,
         [](int32_t, int32_t J) { return W - 1 - J; }, [](int32_t I, int32_t) { return I; }},
        {"450 bilinear", 450, 1, 1, TFilter::Bilinear, 9, 4, 2, 4,
         [](int32_t, int32_t J) { return J; }, [](int32_t I, int32_t) { return H - 1 - I; }},
        {"scale 2", 0, 2, 2, TFilter::Nearest, 6, 4, 8, 4, [](int32_t I, int32_t) { return I / 2; },
         [](int32_t, int32_t J) { return J / 2; }},
        {"mirrored", 0, -1, 1, TFilter::Nearest, 8, 5, 4, 2,
         [](int32_t I, int32_t) { return W - 1 - I; }, [](int32_t, int32_t J) { return J; }},
        {"scale 3 by 1, 90", 90, 3, 1, TFilter::Nearest, 9, 0, 2, 12,
         [](int32_t, int32_t J) { return J / 3; }, [](int32_t I, int32_t) { return H - 1 - I; }},
    };
    const TAlphaImage Image = Picture(W, H, SourcePixel);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDirectDrawSurface* Target =
            MakeSurface(20, 14, [](int32_t, int32_t) { return Background; });
        TTransform T;
        T.Angle = C.Angle;
        T.ScaleX = C.ScaleX;
        T.ScaleY = C.ScaleY;
        T.PivotX = 2;
        T.PivotY = 1;
        T.Filter = C.Filter;
        if (C.Filter == TFilter::Nearest) {
            EXPECT_EQ(TDirectDrawSurface::TransformedBounds(10, 6, W, H, T),
                      Win::Bounds(C.Left, C.Top, C.Width, C.Height));
        }
        EXPECT_TRUE(Target->DrawTransformed(10, 6, Image.ClientRect(), Image, T));
        ExpectPixels(Target, [&](int32_t X, int32_t Y) {
            const int32_t I = X - C.Left, J = Y - C.Top;
            if (I < 0 || J < 0 || I >= C.Width || J >= C.Height) return Background;
            return SourcePixel(C.SourceX(I, J), C.SourceY(I, J)) & 0xFFFFFF;
        });
    }
}

uint32_t RedThenBlue(int32_t X, int32_t) {
    return X == 0 ? 0xFFFF0000 : 0xFF0000FF;
}

TEST_F(SurfaceTest, BilinearSamplesMixTheirNeighboursAndFadeAtTheEdges) {
    const TAlphaImage Image = Picture(2, 1, RedThenBlue);
    TDirectDrawSurface* Target = MakeSurface(10, 8, [](int32_t, int32_t) { return 0u; });
    TTransform T;
    T.Filter = TFilter::Bilinear;
    // Half a pixel to the right: every target pixel lies half on one source pixel, half on the
    // next (or on the transparent outside).
    ASSERT_TRUE(Target->DrawTransformed(5.5, 5, Image.ClientRect(), Image, T));
    ExpectPixels(Target, [](int32_t X, int32_t Y) -> uint32_t {
        if (Y != 5) return 0;
        return X == 5 ? 0x800000 : X == 6 ? 0x800080 : X == 7 ? 0x000080 : 0;
    });
    EXPECT_EQ(TDirectDrawSurface::TransformedBounds(5.5, 5, 2, 1, T), Win::Rect(5, 4, 8, 7));
}

uint32_t White(int32_t, int32_t) {
    return 0xFFFFFFFF;
}

TEST_F(SurfaceTest, AFortyFiveDegreeTurnCoversWhatTheTurnedSquareCovers) {
    constexpr int32_t Side = 10;
    const TAlphaImage Image = Picture(Side, Side, White);
    TTransform T;
    T.Angle = 45;
    T.PivotX = Side / 2.0;
    T.PivotY = Side / 2.0;
    TDirectDrawSurface* Target = MakeSurface(30, 30, [](int32_t, int32_t) { return Background; });
    ASSERT_TRUE(Target->DrawTransformed(15, 15, Image.ClientRect(), Image, T));
    // A pixel centre lies inside the square turned by 45 degrees about (15, 15) when
    // |dx| + |dy| < Side / sqrt(2); centres on the edge (within a hair) may go either way.
    const double Reach = Side / std::sqrt(2.0);
    int Drawn = 0;
    const std::vector<uint32_t> Pixels = WrapperTests::ReadPixels(Target);
    for (int32_t Y = 0; Y < 30; Y++)
        for (int32_t X = 0; X < 30; X++) {
            const double D = std::fabs(X + 0.5 - 15) + std::fabs(Y + 0.5 - 15);
            const uint32_t Got = Pixels[static_cast<size_t>(Y * 30 + X)];
            if (std::fabs(D - Reach) < 1e-6) continue;
            EXPECT_EQ(Got, D < Reach ? 0xFFFFFFu : Background) << X << ", " << Y;
            Drawn += Got == 0xFFFFFFu;
        }
    EXPECT_NEAR(Drawn, 100, 15); // about the square's area
    const Win::TRect B = TDirectDrawSurface::TransformedBounds(15, 15, Side, Side, T);
    EXPECT_EQ(B, Win::Rect(7, 7, 23, 23)); // 15 -+ 5 * sqrt(2), outwards
}

TEST_F(SurfaceTest, TransformsThatDrawNothingAndEdgesOfTheTarget) {
    const TAlphaImage Image = Picture(W, H, SourcePixel);
    TDirectDrawSurface* Target = MakeSurface(6, 4, [](int32_t, int32_t) { return Background; });
    for (double Scale : {0.0, 1.0 / 257, -1e-300, double(NAN), double(INFINITY)}) {
        TTransform T;
        T.ScaleX = Scale;
        EXPECT_TRUE(Target->DrawTransformed(3, 2, Image.ClientRect(), Image, T));
        EXPECT_EQ(TDirectDrawSurface::TransformedBounds(3, 2, W, H, T), Win::Rect(0, 0, 0, 0));
    }
    TTransform Far;
    EXPECT_TRUE(Target->DrawTransformed(1e300, -1e300, Image.ClientRect(), Image, Far));
    // A pivot far outside the picture, turned and scaled: its samples lie far off the source.
    for (TFilter Filter : {TFilter::Nearest, TFilter::Bilinear}) {
        TTransform Pivot;
        Pivot.PivotX = 1e300;
        Pivot.PivotY = -4e18;
        Pivot.Angle = 33;
        Pivot.ScaleX = 1.0 / 256;
        Pivot.Filter = Filter;
        EXPECT_TRUE(Target->DrawTransformed(3, 2, Image.ClientRect(), Image, Pivot));
    }
    ExpectPixels(Target, [](int32_t, int32_t) { return Background; });
    // Half off the left and top edges: the part inside is there, pixel for pixel.
    EXPECT_TRUE(Target->DrawTransformed(-1, -0.0, Image.ClientRect(), Image, Far));
    ExpectPixels(Target, [](int32_t X, int32_t Y) {
        return X < 3 && Y < 2 ? SourcePixel(X + 1, Y) & 0xFFFFFF : Background;
    });
}

} // namespace
