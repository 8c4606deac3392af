// TBitmap's sides: a side set while the other is 0 is kept for when both are positive.
#include <flipbook/platform/vcl/Bitmap.h>

#include <gtest/gtest.h>

namespace {

TEST(GraphicsBitmap, ASideSetWhileTheOtherIsZeroIsKept) {
    struct TCase {
        const char* Name;
        bool WidthFirst;
    };
    for (const TCase& C : {TCase{"width first", true}, TCase{"height first", false}}) {
        Vcl::TBitmap Bitmap;
        if (C.WidthFirst) {
            Bitmap.SetWidth(5);
            EXPECT_TRUE(Bitmap.Empty()) << C.Name;
            Bitmap.SetHeight(4);
        } else {
            Bitmap.SetHeight(4);
            EXPECT_EQ(Bitmap.Height(), 4) << C.Name;
            Bitmap.SetWidth(5);
        }
        EXPECT_FALSE(Bitmap.Empty()) << C.Name;
        EXPECT_EQ(Bitmap.Width(), 5) << C.Name;
        EXPECT_EQ(Bitmap.Height(), 4) << C.Name;
        Bitmap.SetWidth(0);
        EXPECT_TRUE(Bitmap.Empty()) << C.Name;
        EXPECT_EQ(Bitmap.Width(), 0) << C.Name;
        EXPECT_EQ(Bitmap.Height(), 4) << C.Name;
    }
}

// Without the bitmap unit no reader of bitmap files is installed: streaming says so.
TEST(GraphicsBitmap, StreamingWithoutAReaderRaises) {
    Vcl::TBitmap Bitmap;
    Vcl::TMemoryStream Stream;
    EXPECT_THROW(Bitmap.LoadFromStream(&Stream), Vcl::EInvalidGraphicOperation);
}

} // namespace
