// The image list following its display control: binding, initialising, surface loss, unbinding
// and the control's destruction; the collection's own life cycle, Find and Assign.
#include "common/DemoPicture.h"
#include "common/DisplayFixture.h"

#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/directx/TestHooks.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using DisplayFixture::TDisplay;
using DXDraws::EPictureCollectionError;
using DXDraws::TPictureCollectionItem;

// The numbers follow from the 167x35 demo picture and its 28x32 patterns: five whole patterns fit
// across and one down. The right rest of 27 columns and the lower rest of 3 rows make three more
// tiles beside the main one, hence four surfaces.
bool Ready(const TPictureCollectionItem* Item) {
    return Item->Initialized() && Item->PatternCount() == 5 && Item->SurfaceCount() == 4;
}

// Not simply the opposite of Ready: an item torn down halfway, with surfaces or patterns left, is
// neither.
bool Bare(const TPictureCollectionItem* Item) {
    return !Item->Initialized() && Item->PatternCount() == 0 && Item->SurfaceCount() == 0;
}

// Gives class name and message in one string, so a single comparison checks both. Exceptions
// outside the Vcl hierarchy are not caught here and fail the test by themselves.
template <class F> std::string MessageOf(F&& Call) {
    try {
        Call();
    } catch (const Vcl::Exception& E) {
        return std::string(E.ClassName()) + ": " + E.Message();
    }
    return "no exception";
}

TEST(ImageListLifeCycle, BoundBeforeInitialisationTheItemsGetReadyWithTheControl) {
    TDisplay D(32);
    D.List->SetDXDraw(D.DXDraw);
    EXPECT_EQ(D.List->DXDraw(), D.DXDraw);
    EXPECT_TRUE(Bare(D.Item));
    // Binding alone prepares nothing while the control is not initialised.
    EXPECT_FALSE(D.List->Items()->Initialized());
    D.DXDraw->Initialize();
    EXPECT_TRUE(D.List->Items()->Initialized());
    EXPECT_EQ(D.List->Items()->DXDraw(), D.DXDraw);
    EXPECT_TRUE(Ready(D.Item));
    D.DXDraw->Finalize();
    EXPECT_TRUE(Bare(D.Item));
    // Two links with different lifetimes: the collection lets go of the control at Finalize, while
    // the list stays bound to it.
    EXPECT_EQ(D.List->Items()->DXDraw(), nullptr);
    EXPECT_EQ(D.List->DXDraw(), D.DXDraw);
}

TEST(ImageListLifeCycle, BindingToAnInitialisedControlMakesTheItemsReadyAtOnce) {
    TDisplay D(32);
    D.DXDraw->Initialize();
    D.List->SetDXDraw(D.DXDraw);
    EXPECT_TRUE(Ready(D.Item));
    // The same control again: the teardown and the replay rebuild everything.
    D.List->SetDXDraw(D.DXDraw);
    EXPECT_TRUE(Ready(D.Item));
}

TEST(ImageListLifeCycle, ASurfaceLossRebuildsEveryItem) {
    TDisplay D(32);
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    DirectX::TestHooks::LoseAllSurfaces();
    // IsLost returns a result code: 0 means the surface is intact, anything else that it is lost.
    EXPECT_NE(D.Item->Surfaces(0)->SurfaceInterface()->IsLost(), 0);
    D.DXDraw->Flip(); // finds the loss, restores and sends dnRestoreSurface
    ASSERT_TRUE(Ready(D.Item));
    for (int32_t I = 0; I < D.Item->SurfaceCount(); I++)
        EXPECT_EQ(D.Item->Surfaces(I)->SurfaceInterface()->IsLost(), 0) << "surface " << I;
    DXDraws::TDirectDrawSurface* Tile = D.Item->Surfaces(0);
    // A restored DirectDraw surface gets its memory back but not its contents, so an intact
    // surface is not proof enough; the pixel shows that the picture was drawn again.
    EXPECT_EQ(Tile->Pixels(5, 5), 0xFF0000u) << "pattern 0's red, made again";
}

TEST(ImageListLifeCycle, UnbindingAnInitialisedControlFreesTheSurfacesAndFindStillWorks) {
    TDisplay D(32);
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    D.List->SetDXDraw(nullptr);
    EXPECT_TRUE(Bare(D.Item));
    EXPECT_EQ(D.List->DXDraw(), nullptr);
    // Find works on the names alone and needs no control.
    EXPECT_EQ(D.List->Items()->Find("SPRITE"), D.Item);
    // Unbinding ends the list's use of the control, not the control itself.
    EXPECT_TRUE(D.DXDraw->Initialized());
}

TEST(ImageListLifeCycle, DestroyingTheControlFirstLeavesTheListUnbound) {
    TDisplay D(32);
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    // D.DXDraw dangles from here on, so only the list and its item are looked at.
    delete D.DXDraw;
    EXPECT_EQ(D.List->DXDraw(), nullptr);
    EXPECT_TRUE(Bare(D.Item));
}

TEST(ImageListLifeCycle, RemovingTheControlFromTheFormUnbindsTheList) {
    TDisplay D(32);
    D.List->SetDXDraw(D.DXDraw);
    D.Form->RemoveComponent(D.DXDraw); // opRemove to every component of the form
    EXPECT_EQ(D.List->DXDraw(), nullptr);
    // Puts the control back under the form's ownership, which RemoveComponent had ended.
    D.Form->InsertComponent(D.DXDraw);
}

TEST(ImageListLifeCycle, ASurfaceThatCannotBeMadeFailsTheRestore) {
    TDisplay D(32);
    D.DXDraw->Initialize();
    // Set after Initialize, so that the control's own surfaces are made normally and only the
    // list's fail. The failure stays in force until DD_OK replaces it below.
    DirectX::TestHooks::SetFailure(DirectX::TestHooks::TFailPoint::CreateSurface,
                                   DirectX::DDERR_OUTOFMEMORY);
    EXPECT_EQ(MessageOf([&] { D.List->SetDXDraw(D.DXDraw); }),
              "EDirectDrawSurfaceError: Surface cannot be made");
    // The failed surface stays in the list, empty, and nothing is drawn from it.
    EXPECT_EQ(D.Item->SurfaceCount(), 1);
    EXPECT_EQ(D.Item->PatternCount(), 0);
    DirectX::TestHooks::SetFailure(DirectX::TestHooks::TFailPoint::CreateSurface, DirectX::DD_OK);
    // The binding survived the exception, so Restore can start over. Ready wants exactly four
    // surfaces, so the empty one must not remain as an extra.
    D.List->Items()->Restore();
    EXPECT_TRUE(Ready(D.Item));
}

TEST(PictureCollection, InitializeNeedsAnInitialisedControl) {
    TDisplay D(32);
    const std::string Expected =
        "EPictureCollectionError: TPictureCollection cannot be initialized";
    EXPECT_EQ(MessageOf([&] { D.List->Items()->Initialize(nullptr); }), Expected);
    // A control that exists but is not initialised is refused with the same message as a null one.
    EXPECT_EQ(MessageOf([&] { D.List->Items()->Initialize(D.DXDraw); }), Expected);
    EXPECT_EQ(D.List->Items()->DXDraw(), D.DXDraw); // kept all the same
    EXPECT_FALSE(D.Item->Initialized());
}

TEST(PictureCollection, FindIgnoresCaseAndNamesTheMissingImage) {
    TDisplay D(32);
    auto* Ball = static_cast<TPictureCollectionItem*>(D.List->Items()->Add());
    Ball->SetName("Ball");
    EXPECT_EQ(D.List->Items()->Find("sprite"), D.Item);
    EXPECT_EQ(D.List->Items()->Find("SPRITE"), D.Item);
    EXPECT_EQ(D.List->Items()->Find("ball"), Ball);
    // A missing name raises and never yields null, so callers can use the result of Find directly.
    EXPECT_EQ(MessageOf([&] { D.List->Items()->Find("nope"); }),
              "EPictureCollectionError: Image 'nope' not found");
    EXPECT_EQ(D.List->Items()->GetOwner(), D.List);
}

TEST(PictureCollection, AssignCopiesEverythingButTheNameAndRebuildsAReadyItem) {
    TDisplay D(32);
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    auto* Copy = static_cast<TPictureCollectionItem*>(D.List->Items()->Add());
    Copy->SetName("copy");
    // Initialised while it has no picture yet, so the Ready check below can only pass if Assign
    // rebuilds the item.
    Copy->Initialize();
    Copy->Assign(D.Item);
    EXPECT_EQ(Copy->Name(), "copy");
    EXPECT_EQ(Copy->PatternWidth(), 28);
    EXPECT_EQ(Copy->PatternHeight(), 32);
    EXPECT_EQ(Copy->TransparentColor(), DemoPicture::TransparentColor);
    EXPECT_EQ(Copy->Picture()->Width(), DemoPicture::Width);
    EXPECT_TRUE(Ready(Copy));

    DXClass::THashCollection Plain(Vcl::CollectionItemClass<DXClass::THashCollectionItem>);
    auto* Other = static_cast<DXClass::THashCollectionItem*>(Plain.Add());
    Other->SetName("other");
    Copy->Assign(Other); // a hashed item gives its name only
    EXPECT_EQ(Copy->Name(), "other");
    // Still the 28 taken over from the sprite: the hashed item has no pattern size to give.
    EXPECT_EQ(Copy->PatternWidth(), 28);
    EXPECT_THROW(Copy->Assign(D.Item->Picture()), Vcl::EConvertError);
}

TEST(PictureCollection, AnItemOutsideAPictureCollectionCannotBeInitialized) {
    // A plain hash collection can create picture items, but it is not the picture collection they
    // expect as their owner.
    DXClass::THashCollection Plain(Vcl::CollectionItemClass<TPictureCollectionItem>);
    auto* Item = static_cast<TPictureCollectionItem*>(Plain.Add());
    EXPECT_THROW(Item->PictureCollection(), Vcl::EInvalidCast);
    // Initialize needs the owning picture collection too, so it fails with the same cast error.
    EXPECT_THROW(Item->Initialize(), Vcl::EInvalidCast);
}

} // namespace
