/*
 * Exercises a collection that finds its items by name, ignoring case, through chains of items
 * whose names share a hash. The tests change the collection by adding, renaming, deleting, moving
 * or assigning items, then ask IndexOf for the position, so a stale chain link or index shows up
 * as a wrong number. Names such as "sprite" and "spritf" are chosen because they collide. Later
 * tests cover the collection types an item accepts, and its name as stored in form text.
 */
#include <flipbook/support/DXClass.h>

#include <gtest/gtest.h>

using namespace DXClass;

namespace {

// Payload is a field the base class knows nothing of, which lets the Assign test show that only
// the name is carried over.
class TNamed : public THashCollectionItem {
public:
    using THashCollectionItem::THashCollectionItem;
    const char* ClassName() const override { return "TNamed"; }
    int Payload = 0;
};

class HashCollectionTest : public ::testing::Test {
protected:
    THashCollection C{Vcl::CollectionItemClass<TNamed>};
    // The item is created nameless and named afterwards, so even a first name goes through SetName
    // and its rehash. The cast holds because C is built to create TNamed items.
    TNamed* Add(const std::string& Name) {
        auto* Item = static_cast<TNamed*>(C.Add());
        Item->SetName(Name);
        return Item;
    }
    TNamed* At(int32_t I) { return static_cast<TNamed*>(C.Items(I)); }
};

} // namespace

TEST(HashName, HashesLengthFirstAndSecondToLastCharacter) {
    struct Case {
        const char* Name;
        int32_t Hash;
    };
    // The values fit (length * 16 + first + second-to-last character) & 255, with letters in lower
    // case. "sprite" gives 96 + 115 + 116 = 327, and 327 & 255 = 71. The last character doesn't
    // count, so "ab" and "ac" both give 32 + 97 * 2 = 226. A single character adds nothing beyond
    // its length, hence 16.
    const Case Cases[] = {{"sprite", 71},
                          {"Sprite", 71},
                          {"SPRITE", 71},
                          {"spritf", 71},
                          {"sprote", 71},
                          {"a", 16},
                          {"", 0},
                          {"ab", 226},
                          {"ac", 226},
                          {"ba", 228},
                          {"\xC4\xC4", (32 + 0xE4 * 2) & 255}};
    for (const Case& Item : Cases)
        EXPECT_EQ(HashName(Item.Name), Item.Hash) << Item.Name;
}

TEST_F(HashCollectionTest, IndexOfIgnoresCase) {
    Add("sprite");
    Add("ball");
    Add("shot");
    EXPECT_EQ(C.IndexOf("SPRITE"), 0);
    EXPECT_EQ(C.IndexOf("Ball"), 1);
    EXPECT_EQ(C.IndexOf("shot"), 2);
    EXPECT_EQ(C.IndexOf("none"), -1);
    EXPECT_EQ(C.IndexOf("spritf"), -1); // same chain, different name
}

TEST_F(HashCollectionTest, LookupsFollowDeletions) {
    Add("sprite");
    Add("ball");
    Add("shot");
    Add("spritf"); // shares the chain of "sprite"
    // Deleting an item directly also takes it out of the collection, so the later ones move down
    // by one. "sprite" was linked before "spritf" and so sits behind it in their chain.
    delete At(0);
    EXPECT_EQ(C.IndexOf("ball"), 0);
    EXPECT_EQ(C.IndexOf("shot"), 1);
    EXPECT_EQ(C.IndexOf("spritf"), 2);
    EXPECT_EQ(C.IndexOf("sprite"), -1);
    C.Delete(1); // through the collection
    EXPECT_EQ(C.IndexOf("spritf"), 1);
    delete At(1); // the last one: a chain whose head goes
    EXPECT_EQ(C.IndexOf("spritf"), -1);
    EXPECT_EQ(C.IndexOf("ball"), 0);
    C.Clear();
    EXPECT_EQ(C.IndexOf("ball"), -1);
}

TEST_F(HashCollectionTest, EqualNamesFindTheOneNamedLast) {
    auto* First = Add("x");
    Add("x");
    EXPECT_EQ(C.IndexOf("x"), 1);
    First->SetName("X"); // a change of case rehashes and moves it to the head
    EXPECT_EQ(C.IndexOf("x"), 0);
    First->SetName("X"); // unchanged: stays where it is
    EXPECT_EQ(C.IndexOf("x"), 0);
}

TEST_F(HashCollectionTest, RenameMovesTheItemToItsNewChain) {
    Add("sprite");
    Add("ball");
    // "ball" hashes to 14 and "bat" to 243, so the item has to leave one chain and join another
    // while its position stays 1.
    At(1)->SetName("bat");
    EXPECT_EQ(C.IndexOf("ball"), -1);
    EXPECT_EQ(C.IndexOf("bat"), 1);
    At(1)->SetName("");
    EXPECT_EQ(C.IndexOf(""), 1); // a nameless item sits in bucket 0
}

TEST_F(HashCollectionTest, MiddleOfChainUnlinksBothWays) {
    // Three items in one chain: removing the middle one keeps the ends reachable.
    Add("sprite");
    Add("spritf");
    Add("sprote");
    // New names go to the head, so the chain runs "sprote", "spritf", "sprite". After this
    // removal, renaming "sprite" unlinks the tail, which works only if its back link now leads to
    // "sprote".
    delete At(1);
    EXPECT_EQ(C.IndexOf("sprite"), 0);
    EXPECT_EQ(C.IndexOf("sprote"), 1);
    At(0)->SetName("other");
    EXPECT_EQ(C.IndexOf("sprote"), 1);
    EXPECT_EQ(C.IndexOf("other"), 0);
}

TEST_F(HashCollectionTest, MovingAnItemKeepsEveryPositionRight) {
    // One-letter names all hash to 16, so these items share a single chain and only their
    // positions tell a right answer from a wrong one.
    for (const char* Name : {"a", "b", "c", "d"})
        Add(Name);
    At(3)->SetIndex(0);
    const char* Order[] = {"d", "a", "b", "c"};
    for (int32_t I = 0; I < 4; ++I)
        EXPECT_EQ(C.IndexOf(Order[I]), I) << Order[I];
    At(0)->SetIndex(2);
    const char* Order2[] = {"a", "b", "d", "c"};
    for (int32_t I = 0; I < 4; ++I)
        EXPECT_EQ(C.IndexOf(Order2[I]), I) << Order2[I];
    static_cast<TNamed*>(C.Insert(0))->SetName("e"); // Insert moves the new item to the front
    const char* Order3[] = {"e", "a", "b", "d", "c"};
    for (int32_t I = 0; I < 5; ++I)
        EXPECT_EQ(C.IndexOf(Order3[I]), I) << Order3[I];
}

TEST_F(HashCollectionTest, AssignCopiesTheNameOnly) {
    auto* Source = Add("sprite");
    Source->Payload = 7;
    auto* Dest = Add("ball");
    Dest->Assign(Source);
    EXPECT_EQ(Dest->Name(), "sprite");
    EXPECT_EQ(Dest->Payload, 0);
    // Both items are now called "sprite"; Dest took the name last, so its position is the one
    // found.
    EXPECT_EQ(C.IndexOf("sprite"), 1);
    EXPECT_THROW(Dest->Assign(&C), Vcl::EConvertError);
}

TEST_F(HashCollectionTest, DisplayNameIsTheNameOrTheClassName) {
    EXPECT_EQ(Add("")->DisplayName(), "TNamed");
    EXPECT_EQ(Add("sprite")->DisplayName(), "sprite");
}

TEST(THashCollectionItem, RefusesAPlainCollection) {
    Vcl::TCollection Plain(Vcl::CollectionItemClass<TNamed>);
    EXPECT_THROW(Plain.Add(), Vcl::EInvalidCast);
    // The refused item must not stay behind as an entry.
    EXPECT_EQ(Plain.Count(), 0);
}

namespace {

// A component that stores a hashed collection, to read item names from a form.
class THashHolder : public Vcl::TComponent {
public:
    explicit THashHolder(Vcl::TComponent* AOwner) : TComponent(AOwner) {}
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "THashHolder"; }
    THashCollection* Items() { return &FItems; }

private:
    THashCollection FItems{Vcl::CollectionItemClass<THashCollectionItem>};
};

const Vcl::TClassInfo THashHolder::ClassInfo = Vcl::Publish<THashHolder>(
    "THashHolder", &Vcl::TComponent::ClassInfo, {Vcl::Prop::Object("Items", &THashHolder::Items)});

} // namespace

TEST(THashCollectionItem, NameIsReadAndWrittenThroughForms) {
    // The final comparison is exact, so the indentation and line ends here must match what the
    // writer produces.
    const char* Text = "object Holder: THashHolder\n"
                       "  Items = <\n"
                       "    item\n"
                       "      Name = 'sprite'\n"
                       "    end\n"
                       "    item\n"
                       "      Name = ''\n"
                       "    end>\n"
                       "end\n";
    THashHolder Holder(nullptr);
    Vcl::ReadComponentText(Text, &Holder);
    EXPECT_EQ(Holder.Items()->IndexOf("SPRITE"), 0);
    EXPECT_EQ(Holder.Items()->IndexOf(""), 1);
    // Name has no default, so even an empty one is written.
    EXPECT_EQ(Vcl::WriteComponentText(&Holder), Text);
}

TEST_F(HashCollectionTest, MovingAnItemToAnotherCollectionRelinksIt) {
    Add("sprite");
    auto* Ball = Add("ball");
    Add("shot");
    THashCollection Other{Vcl::CollectionItemClass<TNamed>};
    Ball->SetCollection(&Other);
    EXPECT_EQ(C.IndexOf("ball"), -1);
    EXPECT_EQ(C.IndexOf("shot"), 1);
    EXPECT_EQ(Other.IndexOf("BALL"), 0);
    Vcl::TCollection Plain(Vcl::CollectionItemClass<TNamed>);
    EXPECT_THROW(Ball->SetCollection(&Plain), Vcl::EInvalidCast);
    EXPECT_EQ(Other.IndexOf("ball"), 0); // a refused move leaves the item where it was
    Ball->SetCollection(nullptr);
    EXPECT_EQ(Other.IndexOf("ball"), -1);
    // After SetCollection(nullptr) no collection holds the item, so the test has to free it
    // itself.
    delete Ball;
}
