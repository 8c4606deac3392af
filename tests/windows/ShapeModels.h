// Models of which pixels the GDI's shapes cover, written apart from the drawing code: a pixel is
// covered when its centre lies inside the shape. Pixels whose centres lie on the boundary (within
// a hair) are reported as such, as either answer keeps the rule.
#pragma once

#include <flipbook/platform/windows/Gdi.h>

#include <cmath>
#include <vector>

namespace ShapeModels {

enum class TCover { Outside, Boundary, Inside };

// Where pixel (X, Y)'s centre lies against the ellipse inscribed in [L, R) x [T, B), its edge
// moved inwards by Inset.
inline TCover EllipseCover(int X, int Y, double L, double T, double R, double B, double Inset) {
    const double RX = (R - L) / 2 - Inset, RY = (B - T) / 2 - Inset;
    if (RX <= 0 || RY <= 0) return TCover::Outside;
    const double DX = (X + 0.5 - (L + R) / 2) / RX, DY = (Y + 0.5 - (T + B) / 2) / RY;
    const double V = DX * DX + DY * DY;
    return std::fabs(V - 1) < 1e-9 ? TCover::Boundary : V < 1 ? TCover::Inside : TCover::Outside;
}

// A model of the polygon fill: crossings of the row through the pixel centre, counted as the fill
// mode counts them.
inline TCover PolygonCover(int X, int Y, const std::vector<Win::POINT>& P, bool Winding) {
    const double SX = X + 0.5, SY = Y + 0.5;
    int Wind = 0, Crossings = 0;
    for (size_t I = 0; I < P.size(); I++) {
        const Win::POINT A = P[I], B = P[(I + 1) % P.size()];
        if ((A.Y <= SY) == (B.Y <= SY)) continue;
        const double CX = A.X + (SY - A.Y) * double(B.X - A.X) / double(B.Y - A.Y);
        if (std::fabs(CX - SX) < 1e-9) return TCover::Boundary;
        if (CX > SX) {
            Crossings++;
            Wind += B.Y > A.Y ? 1 : -1;
        }
    }
    const bool Inside = Winding ? Wind != 0 : Crossings % 2 == 1;
    return Inside ? TCover::Inside : TCover::Outside;
}

// The angle of a point about (CX, CY), counterclockwise on the screen, in [0, 360).
inline double Degrees(double X, double Y, double CX, double CY) {
    double A = std::atan2(CY - Y, X - CX) * 180 / 3.14159265358979323846;
    return A < 0 ? A + 360 : A;
}

} // namespace ShapeModels
