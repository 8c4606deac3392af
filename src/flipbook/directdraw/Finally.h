// Runs an action when the scope ends, however it ends: the display control's "always reset the
// busy flag" and "always count the sequence down again" blocks.
//
//     ++Count;
//     TFinally Done([&] { --Count; });
#pragma once

#include <utility>

namespace DXDraws {

template <class TAction> class TFinally {
public:
    explicit TFinally(TAction Action) : FAction(std::move(Action)) {}
    ~TFinally() { FAction(); }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    TAction FAction;
};

} // namespace DXDraws
