/*
 * Checks the values behind drawing: colours and charsets with their names, and the fonts, brushes
 * and pens that use them. Colours are compared as resolved numbers and as text in both directions.
 * The tools are then changed through their setters or their published properties, and the result
 * is read back from the object, from its change events or from the GDI object behind its handle.
 */
#include <flipbook/platform/vcl/Graphics.h>
#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

using namespace Vcl;

namespace {

TEST(ColorToRGBTest, PlainColoursStayAndSystemColoursResolve) {
    const struct {
        TColor Color;
        // The lowest byte of a COLORREF is red and the third is blue, so clRed is 0x0000FF. In the
        // table, an index beyond the system colours, 200, gives black, and 0x10F gives the button
        // face colour of index 0x0F because just the low byte counts.
        Win::COLORREF Rgb;
    } Cases[] = {
        {clBlack, 0x000000},      {clRed, 0x0000FF},       {clBlue, 0xFF0000},
        {0x123456, 0x123456},     {clBtnFace, 0xC0C0C0},   {clWindow, 0xFFFFFF},
        {clWindowText, 0x000000}, {clBtnShadow, 0x808080}, {clInfoBk, 0xE1FFFF},
        {clHighlight, 0x800000},  {SystemColor(200), 0},   {SystemColor(0x10F), 0xC0C0C0},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ColorToRGB(C.Color), C.Rgb) << std::hex << C.Color;
}

TEST(ColorIdentsTest, NamesReadWithoutRegardToCaseAndWriteTheirCanonicalForm) {
    TColor Color = 0;
    EXPECT_TRUE(IdentToColor("clBtnFace", Color));
    EXPECT_EQ(Color, clBtnFace);
    EXPECT_TRUE(IdentToColor("CLWINDOWTEXT", Color));
    EXPECT_EQ(Color, clWindowText);
    // Two names stand for this one colour. Reading accepts either, while writing it below gives
    // clSilver.
    EXPECT_TRUE(IdentToColor("clLtGray", Color));
    EXPECT_EQ(Color, clSilver);
    EXPECT_FALSE(IdentToColor("clNoSuchColour", Color));
    EXPECT_EQ(Color, clSilver) << "unchanged on failure";

    std::string Name;
    EXPECT_TRUE(ColorToIdent(clSilver, Name));
    EXPECT_EQ(Name, "clSilver");
    EXPECT_TRUE(ColorToIdent(clBtnFace, Name));
    EXPECT_EQ(Name, "clBtnFace");
    EXPECT_FALSE(ColorToIdent(0x123456, Name));

    TFontCharset Charset = 0;
    EXPECT_TRUE(IdentToCharset("default_charset", Charset));
    EXPECT_EQ(Charset, DEFAULT_CHARSET);
    EXPECT_TRUE(CharsetToIdent(ANSI_CHARSET, Name));
    EXPECT_EQ(Name, "ANSI_CHARSET");
    EXPECT_FALSE(CharsetToIdent(77, Name));
}

TEST(FontTest, DefaultsChangesAndAssignment) {
    TFont Font;
    EXPECT_EQ(Font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(Font.Color(), clWindowText);
    EXPECT_EQ(Font.Height(), -11);
    EXPECT_EQ(Font.Name(), "MS Sans Serif");
    EXPECT_TRUE(Font.Style().Empty());

    int Changes = 0;
    // The handler also checks that the font names itself as the sender.
    Font.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Font);
        ++Changes;
    };
    // This is the height the font starts with, so the setter has nothing to change.
    Font.SetHeight(-11);
    EXPECT_EQ(Changes, 0) << "an unchanged value tells nobody";
    Font.SetHeight(-16);
    Font.SetStyle(TFontStyles{fsBold, fsItalic});
    Font.SetName("Arial");
    // One call each for height, style and name. The earlier call with -11 added nothing.
    EXPECT_EQ(Changes, 3);
    ASSERT_NE(Font.Handle(), nullptr);
    EXPECT_EQ(Font.Handle(), Font.Handle()) << "made once";

    TFont Copy;
    Copy.Assign(&Font);
    EXPECT_EQ(Copy.Height(), -16);
    EXPECT_EQ(Copy.Name(), "Arial");
    EXPECT_TRUE(Copy.Style().Contains(fsItalic));
    TPen Pen;
    // A pen can be passed as a source, but a font cannot take anything from it, so the assignment
    // raises.
    EXPECT_THROW(Copy.Assign(&Pen), EConvertError);
}

TEST(FontTest, PublishesWhatFormsStore) {
    TFont Font;
    const TClassInfo& Info = Font.ClassType();
    for (const char* Name : {"Charset", "Color", "Height", "Name", "Pitch", "Style"})
        EXPECT_NE(Info.FindProperty(Name), nullptr) << Name;
    EXPECT_EQ(Info.FindProperty("Pitch")->OrdDefault, int64_t(fpDefault));
    const TPropInfo* Color = Info.FindProperty("Color");
    ASSERT_NE(Color->Idents, nullptr);
    // Writes through the property table, the way a stored form is read, and then checks the font
    // itself.
    Color->SetOrd(&Font, clBtnFace);
    EXPECT_EQ(Font.Color(), clBtnFace);
    const TPropInfo* Style = Info.FindProperty("Style");
    // A set is passed as a number with one bit for each member, so underline alone is 1 shifted by
    // fsUnderline.
    Style->SetOrd(&Font, 1 << fsUnderline);
    EXPECT_TRUE(Font.Style().Contains(fsUnderline));
}

TEST(BrushAndPenTest, AColourMakesAClearBrushSolidAndHandlesFollowChanges) {
    TBrush Brush;
    Brush.SetStyle(bsClear);
    // The order matters: the colour comes after the clear style and has to switch the brush back
    // to solid.
    Brush.SetColor(clRed);
    EXPECT_EQ(Brush.Style(), bsSolid);
    Win::LOGBRUSH Log;
    // GetObject copies the description out of the GDI object and returns the bytes written, so the
    // check covers what was really created and not the brush's own fields.
    ASSERT_EQ(Win::GetObject(reinterpret_cast<Win::HGDIOBJ>(Brush.Handle()), sizeof(Log), &Log),
              int(sizeof(Log)));
    EXPECT_EQ(Log.lbColor, 0x0000FFu);

    TPen Pen;
    Pen.SetColor(clBtnShadow);
    Pen.SetWidth(3);
    Win::LOGPEN PenLog;
    ASSERT_EQ(Win::GetObject(reinterpret_cast<Win::HGDIOBJ>(Pen.Handle()), sizeof(PenLog), &PenLog),
              int(sizeof(PenLog)));
    EXPECT_EQ(PenLog.lopnColor, 0x808080u) << "system colours resolved";
    EXPECT_EQ(PenLog.lopnWidth.X, 3);
}

} // namespace
