// The stored forms in a form resource: a picture's Data property (length byte, class name, the
// graphic's data) and the properties a TDIB defines itself.
#include <flipbook/bitmaps/DIB.h>
#include <flipbook/bitmaps/PngImage.h>
#include "tests/bitmaps/DIBFixtures.h"

#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/vcl/Graphics.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace DIB;
using namespace DIBTest;

namespace {

// Collects the binary properties an object defines.
class TRecordingFiler : public Vcl::TFiler {
public:
    TRecordingFiler() : TFiler(nullptr) {}
    struct TDefined {
        std::string Name;
        TStreamProc Read, Write;
        bool HasData;
    };
    std::vector<TDefined> Defined;

    // Runs the object's own property definition against a temporary filer and returns what was
    // collected. The read and write procs are called after that filer is gone, so Instance has to
    // stay alive for as long as they are used.
    static std::vector<TDefined> Of(Vcl::TPersistent* Instance) {
        TRecordingFiler Filer;
        DefinePropertiesOf(Instance, &Filer);
        return Filer.Defined;
    }
    // Reader and writer properties are dropped, so the counts the tests check are of binary
    // properties.
    void DefineProperty(const std::string&, const TReaderProc&, const TWriterProc&, bool) override {
    }
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& Read,
                              const TStreamProc& Write, bool HasData) override {
        Defined.push_back({Name, Read, Write, HasData});
    }
};

TBytes PictureData() {
    TBytes Data{4, 'T', 'D', 'I', 'B'};
    const TBytes Body = SpriteBody();
    Data.insert(Data.end(), Body.begin(), Body.end());
    return Data;
}

TEST(PictureDataTest, TheStoredSpritePictureIsReadAsATDIBAndWrittenBackTheSame) {
    const TBytes Data = PictureData();
    // 1 + 4 bytes of class name, then 40 of header, 1024 of colour table and 5880 of pixels.
    ASSERT_EQ(Data.size(), 6949u);
    Vcl::TPicture Picture;
    auto Defined = TRecordingFiler::Of(&Picture);
    ASSERT_EQ(Defined.size(), 1u);
    EXPECT_EQ(Defined[0].Name, "Data");
    EXPECT_FALSE(Defined[0].HasData) << "a picture without a graphic stores nothing";

    TBytesStream In(Data);
    Defined[0].Read(&In);
    auto* Dib = dynamic_cast<TDIB*>(Picture.Graphic());
    ASSERT_NE(Dib, nullptr);
    EXPECT_EQ(Dib->Width(), 167);
    EXPECT_EQ(Dib->Height(), 35);
    EXPECT_TRUE(Dib->Image()->InGlobalMemory());

    // HasData is a value taken when the property was defined, so the properties are collected
    // again after the read.
    Defined = TRecordingFiler::Of(&Picture);
    EXPECT_TRUE(Defined[0].HasData);
    Vcl::TMemoryStream Out;
    Defined[0].Write(&Out);
    EXPECT_EQ(BytesOf(Out), Data);
}

TEST(PictureDataTest, BrokenDataIsRefusedAndLeavesThePictureAsItWas) {
    const TBytes Good = PictureData();
    TBytes Truncated = Good;
    // 5 bytes of name, 40 of header and 1024 of table leave 1931 of the 5880 pixel bytes, so the
    // class is found and the failure comes inside the body.
    Truncated.resize(3000);
    // The cases stop at different steps: no length byte at all, a length of 9 with three letters
    // behind it, a name no class has, a body that ends early, and a body whose first four bytes
    // give a header size of 99.
    const struct {
        const char* Name;
        TBytes Data;
        const char* Class;
        const char* Message;
    } Cases[] = {
        {"unknown class",
         {5, 'T', 'N', 'o', 'n', 'e', 1, 2, 3},
         "EClassNotFound",
         "Class TNone not found"},
        {"name cut short", {9, 'T', 'D', 'I'}, "EReadError", "Stream read error"},
        {"no length byte", {}, "EReadError", "Stream read error"},
        {"body cut short", Truncated, "EReadError", "Stream read error"},
        {"body invalid", {4, 'T', 'D', 'I', 'B', 99, 0, 0, 0}, "EInvalidGraphic", "DIB is invalid"},
    };
    for (const auto& C : Cases) {
        Vcl::TPicture Picture;
        TDIB Kept;
        Kept.SetSize(2, 2, 8);
        Picture.Assign(&Kept);
        Vcl::TGraphic* Before = Picture.Graphic();
        TBytesStream In(C.Data);
        try {
            TRecordingFiler::Of(&Picture)[0].Read(&In);
            ADD_FAILURE() << C.Name << " accepted";
        } catch (const Vcl::Exception& E) {
            EXPECT_STREQ(E.ClassName(), C.Class) << C.Name;
            EXPECT_EQ(E.Message(), C.Message) << C.Name;
        }
        // Comparing addresses shows that the same graphic object is still there, not an equal
        // replacement.
        EXPECT_EQ(Picture.Graphic(), Before) << C.Name;
    }

    Vcl::TPicture Picture;
    // The braces make a vector of one zero byte, a class name of length 0. An empty vector would
    // fail like the case without a length byte.
    TBytesStream NoGraphic(TBytes{0});
    TRecordingFiler::Of(&Picture)[0].Read(&NoGraphic);
    EXPECT_EQ(Picture.Graphic(), nullptr) << "an empty class name stands for no graphic";
}

TEST(TDIBFilingTest, DataHoldsTheBodyAndDIBIsOnlyEverRead) {
    TDIB Dib;
    auto Defined = TRecordingFiler::Of(&Dib);
    ASSERT_EQ(Defined.size(), 2u);
    EXPECT_EQ(Defined[0].Name, "Data");
    EXPECT_FALSE(Defined[0].HasData);
    EXPECT_EQ(Defined[1].Name, "DIB");
    EXPECT_FALSE(Defined[1].HasData);
    // The proc itself is empty: DIB can be read, but there is nothing to write it with.
    EXPECT_FALSE(Defined[1].Write);

    // DIB takes the file form, 14 bytes of "BM" header before the body, while Data below gives
    // back the body alone.
    TBytesStream File(WithFileHeader(SpriteBody()));
    Defined[1].Read(&File);
    EXPECT_EQ(Dib.Width(), 167);

    Defined = TRecordingFiler::Of(&Dib);
    EXPECT_TRUE(Defined[0].HasData);
    Vcl::TMemoryStream Out;
    Defined[0].Write(&Out);
    EXPECT_EQ(BytesOf(Out), SpriteBody());
}

// Pictures of the other file formats keep their class through Data: a PNG stays a PNG (its data
// the PNG file), a bitmap a TBitmap (its data the byte count, then the "BM" file).
TEST(PictureDataTest, PngAndBitmapPicturesKeepTheirClassThroughData) {
    TPngImage Png;
    Png.Bitmap().SetSize(5, 3, 8);
    Png.Bitmap().ColorTable()[7] = RGBQuad(10, 200, 30);
    Png.Bitmap().UpdatePalette();
    for (int32_t Y = 0; Y < 3; ++Y)
        for (int32_t X = 0; X < 5; ++X)
            Png.Bitmap().SetPixels(X, Y, uint32_t(X + Y) % 8);
    Vcl::TBitmap Bitmap;
    {
        Vcl::TMemoryStream File;
        Png.Bitmap().SaveToStream(&File);
        // Saving leaves the position behind the last byte, so loading has to start from 0 again.
        File.SetPosition(0);
        Bitmap.LoadFromStream(&File);
    }
    struct TCase {
        Vcl::TGraphic* Graphic;
        std::string Prefix; // length byte, class name, the start of the graphic's data
    };
    // TPngImage has 9 letters and TBitmap 7, which gives the length bytes. No hex escape here is
    // followed by another hex digit, so each one stays a single byte.
    for (const TCase& C : {TCase{&Png, std::string("\x09TPngImage\x89PNG")},
                           TCase{&Bitmap, std::string("\x07TBitmap")}}) {
        Vcl::TPicture Picture;
        Picture.Assign(C.Graphic);
        Vcl::TMemoryStream Data;
        TRecordingFiler::Of(&Picture)[0].Write(&Data);
        const TBytes Bytes = BytesOf(Data);
        // The string below is built from that many bytes, so a shorter output must stop the test
        // here.
        ASSERT_GE(Bytes.size(), C.Prefix.size());
        EXPECT_EQ(std::string(Bytes.begin(), Bytes.begin() + long(C.Prefix.size())), C.Prefix);

        Vcl::TPicture Again;
        TBytesStream In(Bytes);
        TRecordingFiler::Of(&Again)[0].Read(&In);
        ASSERT_NE(Again.Graphic(), nullptr);
        EXPECT_STREQ(Again.Graphic()->ClassName(), C.Graphic->ClassName());
        // Both graphics go through the same conversion to a TDIB, which lets their pixels be
        // compared in one layout.
        TDIB Want, Got;
        Want.Assign(C.Graphic);
        Got.Assign(Again.Graphic());
        ASSERT_EQ(Got.Width(), 5);
        EXPECT_EQ(std::memcmp(Got.Bits(), Want.Bits(), size_t(Want.Size())), 0)
            << C.Graphic->ClassName();
    }
}

} // namespace
