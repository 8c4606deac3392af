// FLIPBOOK_PUBLISHED: one line gives a form class its name, its table (fields and methods, the
// parent's first) and its registration, and a form read into it fills the fields and binds the
// events; a class derived from such a class inherits what it publishes.
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TLevelForm : public Vcl::TForm {
public:
    FLIPBOOK_PUBLISHED(TLevelForm, Vcl::TForm, Owned, LevelCreate, LevelKey)
    using Vcl::TForm::TForm;
    Vcl::TComponent* Owned = nullptr;
    int Created = 0;
    uint16_t LastKey = 0;
    void LevelCreate(Vcl::TObject*) { ++Created; }
    void LevelKey(Vcl::TObject*, uint16_t& Key, Vcl::TShiftState) { LastKey = Key; }
};

// Derived in the same way, from a class published in the same way.
class TBossLevelForm : public TLevelForm {
public:
    FLIPBOOK_PUBLISHED(TBossLevelForm, TLevelForm, Boss)
    using TLevelForm::TLevelForm;
    Vcl::TControl* Boss = nullptr;
};

} // namespace

TEST(PublishedClass, NamesRegistersAndPublishesTheClass) {
    EXPECT_EQ(Vcl::FindClass("TLevelForm"), &TLevelForm::ClassInfo);
    EXPECT_EQ(Vcl::FindClass("tbosslevelform"), &TBossLevelForm::ClassInfo);
    EXPECT_EQ(TLevelForm::ClassInfo.Parent(), &Vcl::TForm::ClassInfo);
    EXPECT_EQ(TBossLevelForm::ClassInfo.Parent(), &TLevelForm::ClassInfo);
    EXPECT_STREQ(TBossLevelForm::ClassInfo.Name(), "TBossLevelForm");
    TBossLevelForm Form(nullptr);
    const Vcl::TPersistent& AsPersistent = Form;
    EXPECT_STREQ(AsPersistent.ClassName(), "TBossLevelForm");
    EXPECT_EQ(&AsPersistent.ClassType(), &TBossLevelForm::ClassInfo);
    // Fields and methods, the parent's through the parent.
    const Vcl::TClassInfo& Boss = TBossLevelForm::ClassInfo;
    EXPECT_NE(Boss.FindField("Boss"), nullptr);
    EXPECT_NE(Boss.FindField("Owned"), nullptr);
    EXPECT_EQ(TLevelForm::ClassInfo.FindField("Boss"), nullptr);
    ASSERT_NE(Boss.FindMethod("LevelKey"), nullptr);
    EXPECT_EQ(*Boss.FindMethod("LevelKey")->EventType, typeid(Vcl::TKeyEvent));
    EXPECT_EQ(*Boss.FindMethod("LevelCreate")->EventType, typeid(Vcl::TNotifyEvent));
    EXPECT_EQ(Boss.FindMethod("Created"), nullptr);
    // The class is made by name, as a form naming it makes it.
    ASSERT_NE(Boss.ComponentFactory(), nullptr);
    std::unique_ptr<Vcl::TComponent> Made(Boss.ComponentFactory()(nullptr));
    EXPECT_NE(dynamic_cast<TBossLevelForm*>(Made.get()), nullptr);
}

TEST(PublishedClass, AFormReadIntoTheClassFillsFieldsAndBindsEvents) {
    TBossLevelForm Form(nullptr);
    Vcl::ReadComponentText("object Level: TBossLevelForm\n"
                           "  OnKeyDown = LevelKey\n"
                           "  object Owned: TComponent\n"
                           "  end\n"
                           "  object Boss: TControl\n"
                           "  end\n"
                           "end\n",
                           &Form);
    ASSERT_NE(Form.Owned, nullptr);
    EXPECT_EQ(Form.Owned->Name(), "Owned");
    ASSERT_NE(Form.Boss, nullptr);
    EXPECT_EQ(Form.Boss->Name(), "Boss");
    uint16_t Key = 65;
    Form.OnKeyDown()(&Form, Key, Vcl::TShiftState());
    EXPECT_EQ(Form.LastKey, 65);
}
