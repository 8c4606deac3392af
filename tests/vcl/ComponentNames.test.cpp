// FindComponent and the unique-name check keep up with every way a name comes and goes: renames
// (also of case), moves between owners, freeing, and owners that allow a name twice.
#include <flipbook/platform/vcl/Components.h>

#include <gtest/gtest.h>

using namespace Vcl;

namespace {

// An owner that lets its components share names (its own rule, through ValidateRename).
class TLenientOwner : public TComponent {
public:
    using TComponent::TComponent;

protected:
    void ValidateRename(TComponent*, const std::string&, const std::string&) override {}
};

TEST(ComponentNames, FindFollowsRenamesMovesAndFreeing) {
    TComponent Owner(nullptr), Other(nullptr);
    auto* A = new TComponent(&Owner);
    A->SetName("Button1");
    A->SetName("OkButton");
    EXPECT_EQ(Owner.FindComponent("button1"), nullptr);
    EXPECT_EQ(Owner.FindComponent("OKBUTTON"), A);
    auto* B = new TComponent(&Owner);
    B->SetName("Button1"); // the old name is free again
    EXPECT_EQ(Owner.FindComponent("Button1"), B);
    A->SetName("OKBUTTON"); // a change of case keeps it findable
    EXPECT_EQ(Owner.FindComponent("okbutton"), A);
    A->SetName("");
    EXPECT_EQ(Owner.FindComponent("okbutton"), nullptr);
    EXPECT_EQ(Owner.FindComponent(""), nullptr);
    Other.InsertComponent(B);
    EXPECT_EQ(Owner.FindComponent("Button1"), nullptr);
    EXPECT_EQ(Other.FindComponent("button1"), B);
    (new TComponent(&Owner))->SetName("Button1"); // no clash with the one that moved away
    delete B;
    EXPECT_EQ(Other.FindComponent("Button1"), nullptr);
    EXPECT_EQ(Other.ComponentCount(), 0);
}

TEST(ComponentNames, ANameHeldTwiceIsFoundInTheOwnersOrder) {
    TLenientOwner Owner(nullptr);
    auto* First = new TComponent(&Owner);
    auto* Second = new TComponent(&Owner);
    Second->SetName("Twin");
    First->SetName("twin");
    EXPECT_EQ(Owner.FindComponent("TWIN"), First);
    delete First;
    EXPECT_EQ(Owner.FindComponent("TWIN"), Second);
}

} // namespace
