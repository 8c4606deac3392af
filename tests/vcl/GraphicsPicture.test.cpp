/*
 * Tests how TPicture finds a graphic class and holds a graphic, and how a shared image is counted.
 * TNumberGraphic stands in for a real image format, and PictureTest registers it under a file
 * extension and a clipboard format before each test. Loading a file or clipboard data then leads
 * through that registration to a new graphic, whose Number tells which route filled it. The last
 * test needs no registration and follows a reference count down to the release that frees the
 * object.
 */
#include <flipbook/platform/vcl/Graphics.h>

#include <gtest/gtest.h>

#include <string>

using namespace Vcl;

namespace {

// A graphic whose whole state is one number, stored as four bytes.
class TNumberGraphic : public TGraphic {
public:
    static constexpr const char* StaticClassName = "TNumberGraphic";
    const char* ClassName() const override { return StaticClassName; }
    TGraphicClass GraphicClassType() const override { return GraphicClass<TNumberGraphic>(); }

    int32_t Number = 0;
    void Assign(TPersistent* Source) override {
        // The cast gives null for a null source as well as for another class, so both go on to the
        // base class.
        if (auto* S = dynamic_cast<TNumberGraphic*>(Source)) {
            Number = S->Number;
            return;
        }
        TGraphic::Assign(Source);
    }
    // The sides follow from Number and a constant, so there is nothing to set.
    void SetWidth(int32_t) override {}
    void SetHeight(int32_t) override {}
    void Draw(TCanvas*, const Win::TRect&) override {}
    // The four bytes are copied as they lie in memory, matching SaveToStream.
    void LoadFromStream(TStream* Stream) override { Stream->ReadBuffer(&Number, 4); }
    void SaveToStream(TStream* Stream) override { Stream->WriteBuffer(&Number, 4); }
    // Ignores the data and sets -1, a value the file test does not store, so the clipboard route
    // can be told apart.
    void LoadFromClipboardFormat(uint16_t, Win::HGLOBAL, Win::HPALETTE) override { Number = -1; }
    // Reports only the format. The data and palette stay as the caller set them.
    void SaveToClipboardFormat(uint16_t& AFormat, Win::HGLOBAL&, Win::HPALETTE&) override {
        AFormat = 0xC123;
    }

protected:
    bool GetEmpty() const override { return false; }
    // Makes Number visible as the picture's width, so a test can see that the picture asks its
    // graphic.
    int32_t GetWidth() const override { return Number; }
    int32_t GetHeight() const override { return 1; }
};

// Registers the test graphic for the duration of a test.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        TPicture::RegisterFileFormat("NUM", "Numbers", GraphicClass<TNumberGraphic>());
        TPicture::RegisterClipboardFormat(0xC123, GraphicClass<TNumberGraphic>());
    }
    // The registrations belong to TPicture as a whole and would otherwise last into later tests.
    // In the first test below the class is already unregistered by now, so a second call has to do
    // no harm.
    void TearDown() override { TPicture::UnregisterGraphicClass(GraphicClass<TNumberGraphic>()); }
};

TEST_F(PictureTest, ClassesAreFoundByExtensionClassNameAndClipboardFormat) {
    // Registered as NUM and looked up as num: case does not matter, nor does it for the class
    // name.
    EXPECT_EQ(TPicture::FindFileFormat("num"), GraphicClass<TNumberGraphic>());
    EXPECT_EQ(TPicture::FindClassName("tnumbergraphic"), GraphicClass<TNumberGraphic>());
    EXPECT_EQ(TPicture::FindClipboardFormat(0xC123), GraphicClass<TNumberGraphic>());
    EXPECT_TRUE(TPicture::SupportsClipboardFormat(0xC123));
    // One call takes away the extension, the class name and the clipboard format together.
    TPicture::UnregisterGraphicClass(GraphicClass<TNumberGraphic>());
    EXPECT_EQ(TPicture::FindFileFormat("num"), nullptr);
    EXPECT_EQ(TPicture::FindClassName("TNumberGraphic"), nullptr);
    EXPECT_FALSE(TPicture::SupportsClipboardFormat(0xC123));
}

TEST_F(PictureTest, AssigningAGraphicKeepsACopyOfItsOwn) {
    TPicture Picture;
    int Changes = 0;
    Picture.OnChange = [&](TObject*) { ++Changes; };
    TNumberGraphic Graphic;
    Graphic.Number = 42;
    Picture.Assign(&Graphic);
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_NE(Picture.Graphic(), &Graphic);
    EXPECT_EQ(static_cast<TNumberGraphic*>(Picture.Graphic())->Number, 42);
    EXPECT_EQ(Picture.Width(), 42);
    EXPECT_EQ(Changes, 1);

    TPicture Other;
    Other.Assign(&Picture);
    EXPECT_EQ(static_cast<TNumberGraphic*>(Other.Graphic())->Number, 42);
    // Assigning null empties the picture, and without a graphic its width is 0.
    Other.Assign(nullptr);
    EXPECT_EQ(Other.Graphic(), nullptr);
    EXPECT_EQ(Other.Width(), 0);

    TFont Font;
    EXPECT_THROW(Picture.Assign(&Font), EConvertError);
}

TEST_F(PictureTest, FilesAndClipboardGoThroughTheRegisteredClass) {
    const std::string Path = ::testing::TempDir() + "picture-test.num";
    TNumberGraphic Graphic;
    Graphic.Number = 7;
    Graphic.SaveToFile(Path);
    TPicture Picture;
    Picture.LoadFromFile(Path);
    EXPECT_EQ(static_cast<TNumberGraphic*>(Picture.Graphic())->Number, 7);
    std::remove(Path.c_str());

    try {
        // The extension alone decides this error, so the file does not have to exist.
        Picture.LoadFromFile("picture.xyz");
        ADD_FAILURE();
    } catch (const EInvalidGraphic& E) {
        EXPECT_EQ(E.Message(), "Unknown picture file extension (.xyz)");
    }
    EXPECT_EQ(static_cast<TNumberGraphic*>(Picture.Graphic())->Number, 7) << "kept";
    // Loading straight into a graphic involves no lookup by extension, so here the missing file
    // itself is the error.
    EXPECT_THROW(Graphic.LoadFromFile(::testing::TempDir() + "missing.num"), EStreamError);

    Picture.LoadFromClipboardFormat(0xC123, nullptr, nullptr);
    EXPECT_EQ(static_cast<TNumberGraphic*>(Picture.Graphic())->Number, -1);
    // The neighbouring number has no class registered for it.
    EXPECT_THROW(Picture.LoadFromClipboardFormat(0xC124, nullptr, nullptr), EInvalidGraphic);
    uint16_t Format = 0;
    Win::HGLOBAL Data = nullptr;
    Win::HPALETTE Palette = nullptr;
    Picture.SaveToClipboardFormat(Format, Data, Palette);
    EXPECT_EQ(Format, 0xC123);
}

TEST(SharedImageTest, TheLastReleaseFreesTheImage) {
    // Static, because a local struct cannot use an automatic variable of the function around it.
    static int Freed = 0;
    struct TCounted : TSharedImage {
        ~TCounted() override { ++Freed; }
        void FreeHandle() override {}
    };
    // Made with new because the last Release deletes it. The count goes 0, 1, 2, then back to 1,
    // where the object must still be alive, and after the final release the pointer may not be
    // used.
    auto* Image = new TCounted();
    Image->Reference();
    Image->Reference();
    Image->Release();
    EXPECT_EQ(Freed, 0);
    EXPECT_EQ(Image->RefCount(), 1);
    Image->Release();
    EXPECT_EQ(Freed, 1);
}

} // namespace
