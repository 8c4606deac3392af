// The image list in a form resource: its items with their pictures, and the collection's
// ColorTable block, read and written back unchanged.
#include "common/DemoPicture.h"

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using DXDraws::TDXImageList;
using DXDraws::TPictureCollectionItem;

// A root holding a display control and an image list bound to it, with the demo's item.
std::unique_ptr<Vcl::TForm> MakeDemoRoot() {
    auto Root = std::make_unique<Vcl::TForm>(nullptr);
    Root->SetName("Root");
    auto* DXDraw = new DXDraws::TDXDraw(Root.get());
    DXDraw->SetName("DXDraw1");
    DXDraw->SetParent(Root.get());
    auto* List = new TDXImageList(Root.get());
    List->SetName("DXImageList1");
    List->SetDXDraw(DXDraw);
    auto* Item = static_cast<TPictureCollectionItem*>(List->Items()->Add());
    Item->SetName("sprite");
    Item->SetPatternWidth(28);
    Item->SetPatternHeight(32);
    Item->SetTransparentColor(DemoPicture::TransparentColor);
    Item->Picture()->Assign(DemoPicture::Make().get());
    return Root;
}

// The text of a binary block holding Bytes, as the writer lays it out: the same writer makes
// the expected text, so only the bytes differ between the two.
std::string ReplaceColorTable(const std::string& Text, const std::string& NewBlock) {
    const size_t Start = Text.find("Items.ColorTable = {");
    const size_t End = Text.find('}', Start);
    EXPECT_NE(Start, std::string::npos);
    return Text.substr(0, Start) + "Items.ColorTable = {" + NewBlock + Text.substr(End);
}

std::string HexLines(const DXDraws::TPictureCollection::TColorTable& Bytes) {
    static const char* Digits = "0123456789ABCDEF";
    std::string Out;
    for (size_t I = 0; I < Bytes.size(); I++) {
        if (I % 32 == 0) Out += "\n      ";
        Out += Digits[Bytes[I] >> 4];
        Out += Digits[Bytes[I] & 15];
    }
    return Out;
}

TEST(ImageListStreaming, ANewCollectionWritesAZeroColorTable) {
    auto Root = MakeDemoRoot();
    const std::string Text = Vcl::WriteComponentText(Root.get());
    DXDraws::TPictureCollection::TColorTable Zero{};
    EXPECT_NE(Text.find("Items.ColorTable = {" + HexLines(Zero)), std::string::npos) << Text;
}

TEST(ImageListStreaming, ColorTableAndPicturesSurviveAReadAndAWrite) {
    auto Source = MakeDemoRoot();
    DXDraws::TPictureCollection::TColorTable Table;
    for (size_t I = 0; I < Table.size(); I++)
        Table[I] = static_cast<uint8_t>(I * 7 + 3);
    const std::string Text =
        ReplaceColorTable(Vcl::WriteComponentText(Source.get()), HexLines(Table));

    auto Root = std::make_unique<Vcl::TForm>(nullptr);
    Vcl::ReadComponentText(Text, Root.get());
    auto* List = dynamic_cast<TDXImageList*>(Root->FindComponent("DXImageList1"));
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->DXDraw(), Root->FindComponent("DXDraw1"));
    EXPECT_EQ(List->Items()->ColorTable(), Table);
    ASSERT_EQ(List->Items()->Count(), 1);
    TPictureCollectionItem* Item = List->Items()->Find("sprite");
    EXPECT_EQ(Item->PatternWidth(), 28);
    EXPECT_EQ(Item->PatternHeight(), 32);
    EXPECT_EQ(Item->TransparentColor(), DemoPicture::TransparentColor);
    EXPECT_TRUE(Item->Transparent());
    EXPECT_FALSE(Item->SystemMemory());
    auto* Dib = dynamic_cast<DIB::TDIB*>(Item->Picture()->Graphic());
    ASSERT_NE(Dib, nullptr);
    EXPECT_EQ(Dib->Width(), DemoPicture::Width);
    EXPECT_EQ(Dib->Height(), DemoPicture::Height);
    EXPECT_EQ(Dib->BitCount(), 8);

    EXPECT_TRUE(Vcl::WriteComponentText(Root.get()) == Text); // (the texts are long)
}

TEST(ImageListStreaming, AShortColorTableIsAReadError) {
    auto Source = MakeDemoRoot();
    const std::string Text =
        ReplaceColorTable(Vcl::WriteComponentText(Source.get()), "\n      0011223344");
    auto Root = std::make_unique<Vcl::TForm>(nullptr);
    EXPECT_THROW(Vcl::ReadComponentText(Text, Root.get()), Vcl::EReadError);
    EXPECT_EQ(Root->ComponentCount(), 0);
}

} // namespace
