// The notification sequences a registered component hears from the display control.
#include "tests/directdraw/DXDrawFixture.h"
#include "common/CaseName.h"

#include <functional>

#include <ostream>

using namespace DXDraws;

namespace {

using CaseName::PrintTo;

// A complete Initialize as a component hears it when it was attached beforehand.
const TDXDrawNotifications InitializeSequence = {dnInitializing, dnSurfaceSize, dnInitialize,
                                                 dnInitializeSurface, dnRestoreSurface};
// What a component hears on attaching to a control that is already initialised: the same sequence
// without dnInitializing, whose moment has passed.
const TDXDrawNotifications Replay = {dnSurfaceSize, dnInitialize, dnInitializeSurface,
                                     dnRestoreSurface};

// Takes the first list by value, so joining leaves the shared constants unchanged. The table below
// calls it during static initialisation, so those constants must stay defined above the table.
TDXDrawNotifications Join(TDXDrawNotifications A, const TDXDrawNotifications& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

struct TSequenceCase {
    const char* Name;
    // When true, Initialize runs before the recorder is attached, so Expected holds only what
    // Action causes.
    bool InitializeFirst;
    // Receives the control, the recorder and the form, since a case may act on any of the three.
    std::function<void(TDXDraw*, TDXDrawRecorder&, Vcl::TForm*)> Action;
    TDXDrawNotifications Expected;
};

// An empty Expected demands silence, as for an unchanged size. Note the differing order:
// Initialize announces dnSurfaceSize before the surface is initialised, while a resize of a
// running control sends it last, after dnFinalizeSurface and dnInitializeSurface.
const TSequenceCase SequenceCases[] = {
    {"Initialize", false, [](TDXDraw* D, auto&, auto*) { D->Initialize(); }, InitializeSequence},
    {"InitializeAgainFinalizesFirst", true, [](TDXDraw* D, auto&, auto*) { D->Initialize(); },
     Join({dnFinalizeSurface, dnFinalize}, InitializeSequence)},
    {"Finalize",
     true,
     [](TDXDraw* D, auto&, auto*) { D->Finalize(); },
     {dnFinalizeSurface, dnFinalize}},
    {"FinalizeWhenNotInitialized", false, [](TDXDraw* D, auto&, auto*) { D->Finalize(); }, {}},
    {"NewSurfaceSize",
     true,
     [](TDXDraw* D, auto&, auto*) { D->SetSurfaceWidth(320); },
     {dnFinalizeSurface, dnInitializeSurface, dnSurfaceSize}},
    {"SameSurfaceSize",
     true,
     [](TDXDraw* D, auto&, auto*) { D->SetSurfaceWidth(D->SurfaceWidth()); },
     {}},
    {"ControlResizedWithAutoSize",
     true,
     [](TDXDraw* D, auto&, auto*) { D->SetBounds(8, 8, 200, 100); },
     {dnFinalizeSurface, dnInitializeSurface, dnSurfaceSize}},
    {"SurfaceSizeBeforeInitialize",
     false,
     [](TDXDraw* D, auto&, auto*) { D->SetSize(200, 100); },
     {dnSurfaceSize}},
    {"FlipWithoutLoss", true, [](TDXDraw* D, auto&, auto*) { D->Flip(); }, {}},
    {"RestoreAfterLoss",
     true,
     [](TDXDraw* D, auto&, auto*) {
         // Losing the surfaces sends nothing by itself; the next Flip restores them. They are
         // restored and not rebuilt, so no finalising is heard.
         DirectX::TestHooks::LoseAllSurfaces();
         D->Flip();
     },
     {dnRestoreSurface}},
    {"PaletteFocusGained",
     true,
     [](TDXDraw*, auto&, Vcl::TForm* F) { F->PaletteChanged(true); },
     {dnRestoreSurface}},
    {"PaletteFocusLost",
     true,
     [](TDXDraw*, auto&, Vcl::TForm* F) { F->PaletteChanged(false); },
     {}},
    {"DetachWhenInitialized",
     true,
     [](TDXDraw*, TDXDrawRecorder& R, auto*) { R.SetDXDraw(nullptr); },
     {dnFinalizeSurface, dnFinalize}},
    {"DetachWhenNotInitialized",
     false,
     [](TDXDraw*, TDXDrawRecorder& R, auto*) { R.SetDXDraw(nullptr); },
     {}},
    {"AttachAgainMovesAndReplays", true,
     [](TDXDraw* D, TDXDrawRecorder& R, auto*) { D->AttachNotify(R.NotifyProc()); },
     Join({dnFinalizeSurface, dnFinalize}, Replay)},
    {"DestroyInitialized",
     true,
     [](TDXDraw* D, auto&, auto*) { delete D; },
     {dnFinalizeSurface, dnFinalize, dnDestroying}},
    {"DestroyNotInitialized", false, [](TDXDraw* D, auto&, auto*) { delete D; }, {dnDestroying}},
    {"FailingSurfaceCreation",
     false,
     [](TDXDraw* D, auto&, auto*) {
         // The failure comes after dnInitializing, so the clean-up is announced although
         // dnInitialize never was. A component must therefore accept dnFinalizeSurface and
         // dnFinalize without the matching initialising calls.
         DirectX::TestHooks::SetFailure(DirectX::TestHooks::TFailPoint::CreateSurface,
                                        DirectX::DDERR_OUTOFMEMORY);
         EXPECT_THROW(D->Initialize(), EDXDrawError);
     },
     {dnInitializing, dnFinalizeSurface, dnFinalize}},
    {"FailingOnInitializing",
     false,
     [](TDXDraw* D, auto&, auto*) {
         // The program's handler runs before the components are told, so when it refuses they hear
         // neither dnInitializing nor any clean-up.
         D->SetOnInitializing([](Vcl::TObject*) { throw Vcl::Exception("refused"); });
         EXPECT_THROW(D->Initialize(), Vcl::Exception);
     },
     {}},
};

} // namespace

class DXDrawSequence : public DXDrawFixture, public ::testing::WithParamInterface<TSequenceCase> {};

TEST_P(DXDrawSequence, RecorderHearsExactlyTheSequence) {
    const TSequenceCase& Case = GetParam();
    if (Case.InitializeFirst) DXDraw->Initialize();
    TDXDrawRecorder Recorder(DXDraw);
    // Drops what attaching replayed: four notifications from an initialised control, dnSurfaceSize
    // alone from any other.
    Recorder.Clear();
    // The two destroying cases delete the control here and leave DXDraw dangling, so only the
    // recorder may be used afterwards.
    Case.Action(DXDraw, Recorder, Form);
    EXPECT_EQ(Recorder.Heard, Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DXDrawSequence, ::testing::ValuesIn(SequenceCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class DXDrawAttach : public DXDrawFixture {};

// The replay brings a late component to the point the control has reached: just the size before
// Initialize, all four steps after it.
TEST_F(DXDrawAttach, ReplayFollowsTheControlsState) {
    TDXDrawRecorder Early(DXDraw);
    EXPECT_EQ(Early.Heard, TDXDrawNotifications{dnSurfaceSize});
    DXDraw->Initialize();
    TDXDrawRecorder Late(DXDraw);
    EXPECT_EQ(Late.Heard, Replay);
}

TEST_F(DXDrawAttach, FromInsideOnInitializeTheRunningSequenceSendsTheRest) {
    TDXDrawRecorder Recorder;
    // The component joins halfway through Initialize. The four steps must arrive once each; a full
    // replay on attaching, followed by the rest of the running sequence, would repeat
    // dnInitializeSurface and dnRestoreSurface.
    DXDraw->SetOnInitialize([&](Vcl::TObject*) { Recorder.SetDXDraw(DXDraw); });
    DXDraw->Initialize();
    EXPECT_EQ(Recorder.Heard, Replay);
}

TEST_F(DXDrawAttach, TheLastAttachedHearsFirst) {
    std::vector<int> Order;
    TDXDrawRecorder A(DXDraw), B(DXDraw), C(DXDraw);
    // The callbacks are set after all three have attached, so the notifications replayed on
    // attaching do not get into Order.
    A.OnNotify = [&](auto) { Order.push_back(1); };
    B.OnNotify = [&](auto) { Order.push_back(2); };
    C.OnNotify = [&](auto) { Order.push_back(3); };
    DXDraw->Notify(dnSurfaceSize);
    EXPECT_EQ(Order, (std::vector<int>{3, 2, 1}));
}
