#include <flipbook/directdraw/BlitRects.h>

namespace DXDraws {

namespace {

// Raises the start edge Edge to Limit when it lies below, moving the other rectangle's matching
// edge Paired by the same amount.
void RaiseStart(int64_t& Edge, int64_t& Paired, int32_t Limit) {
    if (Limit > Edge) {
        Paired += Limit - Edge;
        Edge = Limit;
    }
}

// Lowers the end edge Edge to Limit when it lies beyond, moving Paired by the same amount.
void LowerEnd(int64_t& Edge, int64_t& Paired, int32_t Limit) {
    if (Limit < Edge) {
        Paired -= Edge - Limit;
        Edge = Limit;
    }
}

} // namespace

bool IntersectBlitRects(TBlitRect& D, TBlitRect& S, const Win::TRect& DC, const Win::TRect& SC) {
    RaiseStart(D.Left, S.Left, DC.Left);
    RaiseStart(D.Top, S.Top, DC.Top);
    RaiseStart(S.Left, D.Left, SC.Left);
    RaiseStart(S.Top, D.Top, SC.Top);
    LowerEnd(D.Right, S.Right, DC.Right);
    LowerEnd(D.Bottom, S.Bottom, DC.Bottom);
    LowerEnd(S.Right, D.Right, SC.Right);
    LowerEnd(S.Bottom, D.Bottom, SC.Bottom);
    return D.Left < D.Right && D.Top < D.Bottom && S.Left < S.Right && S.Top < S.Bottom;
}

} // namespace DXDraws
