/*
 * Clips a blit's destination and source rectangles to their bounds, moving the matching edge of
 * both by the same amount, so an unscaled copy keeps its pixel mapping.
 */
#include "directdraw/BlitRects.h"

namespace DXDraws {

bool IntersectBlitRects(TBlitRect& D, TBlitRect& S, const Win::TRect& DC, const Win::TRect& SC) {
    if (DC.Left > D.Left) {
        S.Left += DC.Left - D.Left;
        D.Left = DC.Left;
    }
    if (DC.Top > D.Top) {
        S.Top += DC.Top - D.Top;
        D.Top = DC.Top;
    }
    // If D and S both start at 0 and SC.Left is 3, both start at 3 afterwards.
    if (SC.Left > S.Left) {
        D.Left += SC.Left - S.Left;
        S.Left = SC.Left;
    }
    if (SC.Top > S.Top) {
        D.Top += SC.Top - S.Top;
        S.Top = SC.Top;
    }
    if (DC.Right < D.Right) {
        S.Right -= D.Right - DC.Right;
        D.Right = DC.Right;
    }
    if (DC.Bottom < D.Bottom) {
        S.Bottom -= D.Bottom - DC.Bottom;
        D.Bottom = DC.Bottom;
    }
    if (SC.Right < S.Right) {
        D.Right -= S.Right - SC.Right;
        S.Right = SC.Right;
    }
    if (SC.Bottom < S.Bottom) {
        D.Bottom -= S.Bottom - SC.Bottom;
        S.Bottom = SC.Bottom;
    }
    // An empty result in either rectangle means nothing to draw.
    return D.Left < D.Right && D.Top < D.Bottom && S.Left < S.Right && S.Top < S.Bottom;
}

} // namespace DXDraws
