/*
 * Checks how classes publish their properties and how form text uses that. Two small components
 * form a chain below TComponent, each with a static ClassInfo that Publish fills with names,
 * accessors and defaults. The tests then walk the merged property list, find and make a class by
 * name, and write a component to text and read it back. The getters and setters named in the
 * tables are the path by which values reach the components.
 */
#include <flipbook/platform/vcl/Classes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vcl;

namespace {

// A set kept in 16 bits with Bits()/FromBits(), as option sets of the framework are.
class TBitsSet {
public:
    // Bits and FromBits are the pair through which Prop::Set can carry a set type it does not know
    // as a plain number.
    static TBitsSet FromBits(uint16_t Bits) {
        TBitsSet S;
        S.FBits = Bits;
        return S;
    }
    uint16_t Bits() const { return FBits; }

private:
    uint16_t FBits = 0;
};

class TBase : public TComponent {
public:
    using TComponent::TComponent;
    static const TClassInfo ClassInfo;
    // Each class must return its own ClassInfo here; without the override an object would be
    // described as its parent class.
    const TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TTypeInfoBase"; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value) { FWidth = Value; }
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t Value) { FHeight = Value; }
    TBitsSet Options() const { return FOptions; }
    void SetOptions(TBitsSet Value) { FOptions = Value; }

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    TBitsSet FOptions;
};

// Republishes Width with a default of its own, and adds Depth.
class TDerived : public TBase {
public:
    using TBase::TBase;
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TTypeInfoDerived"; }
    int32_t Depth() const { return FDepth; }
    void SetDepth(int32_t Value) { FDepth = Value; }

private:
    int32_t FDepth = 0;
};

// Defined before TDerived's, which takes its address as parent. Width and Height have no default.
// The names of the set follow the bits: oA is bit 0, oB is bit 1.
const TClassInfo TBase::ClassInfo =
    Publish<TBase>("TTypeInfoBase", &TComponent::ClassInfo,
                   {
                       Prop::Integer("Width", &TBase::Width, &TBase::SetWidth),
                       Prop::Integer("Height", &TBase::Height, &TBase::SetHeight),
                       Prop::Set("Options", {"oA", "oB"}, &TBase::Options, &TBase::SetOptions),
                   });

// The accessors of Width are the inherited ones; only the default of 64 is new.
const TClassInfo TDerived::ClassInfo =
    Publish<TDerived>("TTypeInfoDerived", &TBase::ClassInfo,
                      {
                          Prop::Integer("Depth", &TDerived::Depth, &TDerived::SetDepth),
                          Prop::Integer("Width", &TDerived::Width, &TDerived::SetWidth, 64),
                      });

} // namespace

TEST(TClassInfo, ListsInheritedPropertiesFirstAndRepublishedOnesInPlace) {
    std::vector<std::string> Names;
    TDerived::ClassInfo.ForEachProperty([&](const TPropInfo& P) { Names.push_back(P.Name); });
    // Width keeps its place from TBase although TDerived lists it after Depth; only the new name
    // goes to the end.
    EXPECT_EQ(Names, (std::vector<std::string>{"Tag", "Width", "Height", "Options", "Depth"}));
    const TPropInfo* Width = TDerived::ClassInfo.FindProperty("WIDTH");
    ASSERT_NE(Width, nullptr);
    EXPECT_EQ(Width->OrdDefault, 64);
    // No default is something other than a default of 0, and the parent's entry is unchanged by
    // the republished one.
    EXPECT_EQ(TBase::ClassInfo.FindProperty("width")->OrdDefault, std::nullopt);
    EXPECT_EQ(TBase::ClassInfo.FindProperty("Depth"), nullptr);
    EXPECT_TRUE(TDerived::ClassInfo.InheritsFrom(&TComponent::ClassInfo));
    EXPECT_FALSE(TBase::ClassInfo.InheritsFrom(&TDerived::ClassInfo));
}

TEST(TClassInfo, RegistersClassesThatCanBeMadeOnceByName) {
    EXPECT_EQ(FindClass("ttypeinfoderived"), &TDerived::ClassInfo);
    // False because the name is taken already; no test registers these classes itself.
    EXPECT_FALSE(RegisterClass(TBase::ClassInfo));
    EXPECT_EQ(FindClass("TPersistent"), nullptr); // cannot be made from an owner
    // Made without an owner, so the unique_ptr has to free it.
    std::unique_ptr<TComponent> Made(TDerived::ClassInfo.ComponentFactory()(nullptr));
    EXPECT_NE(dynamic_cast<TDerived*>(Made.get()), nullptr);
}

TEST(TClassInfo, SetsOfBitsAndRepublishedDefaultsReachTheForm) {
    TComponent Root(nullptr);
    Root.SetName("Root");
    auto* Part = new TDerived(&Root);
    Part->SetName("Part");
    // Equal to the republished default, so the text has no Width line. Height and Depth have no
    // default and are written even at 0.
    Part->SetWidth(64);
    // The value 2 is bit 1 alone, which is written as oB.
    Part->SetOptions(TBitsSet::FromBits(2));
    std::string Text = WriteComponentText(&Root);
    EXPECT_EQ(Text, "object Root: TComponent\n"
                    "  object Part: TTypeInfoDerived\n"
                    "    Height = 0\n"
                    "    Options = [oB]\n"
                    "    Depth = 0\n"
                    "  end\n"
                    "end\n");
    // The reader makes the part from its class name, so this works only with TDerived registered.
    TComponent Copy(nullptr);
    ReadComponentText(Text, &Copy);
    auto* Read = static_cast<TDerived*>(Copy.Components(0));
    EXPECT_EQ(Read->Options().Bits(), 2);
}
