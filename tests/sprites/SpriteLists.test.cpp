// The children's lists under long runs of creations, removals and Z changes in any order: Items,
// the moving order and the drawing order always agree with a plain model of the two lists (a
// vector in creation order, and a vector kept sorted by inserting at the first sibling whose Z is
// not less); and frames after sprites come and go allocate nothing.
#include "SpriteTestSupport.h"
#include "common/AllocationCounter.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using SpriteTest::TRecordingSprite;
using SpriteLists = SpriteTest::EngineTest;

// The two lists as the tree must show them, kept the simple way.
struct TModel {
    std::vector<TRecordingSprite*> Created;
    std::vector<TRecordingSprite*> ZOrder;
    std::vector<std::string> Names; // of Created, same order

    void InsertByZ(TRecordingSprite* S) {
        size_t I = 0;
        while (I < ZOrder.size() && ZOrder[I]->Z() < S->Z())
            I++;
        ZOrder.insert(ZOrder.begin() + static_cast<std::ptrdiff_t>(I), S);
    }
    void Add(TRecordingSprite* S, std::string Name) {
        Created.push_back(S);
        Names.push_back(std::move(Name));
        InsertByZ(S);
    }
    void Remove(size_t Index) {
        ZOrder.erase(std::find(ZOrder.begin(), ZOrder.end(), Created[Index]));
        Created.erase(Created.begin() + static_cast<std::ptrdiff_t>(Index));
        Names.erase(Names.begin() + static_cast<std::ptrdiff_t>(Index));
    }
    void SetZ(size_t Index, int32_t Z) {
        TRecordingSprite* S = Created[Index];
        if (S->Z() == Z) return;
        ZOrder.erase(std::find(ZOrder.begin(), ZOrder.end(), S));
        S->SetZ(Z);
        InsertByZ(S);
    }
    std::string NameOf(const TRecordingSprite* S) const {
        return Names[static_cast<size_t>(std::find(Created.begin(), Created.end(), S) -
                                         Created.begin())];
    }
};

TEST_F(SpriteLists, ManyChangesInAnyOrderKeepBothListsAsTheModelHasThem) {
    for (const uint32_t Seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(Seed);
        TModel Model;
        std::mt19937 Random(Seed);
        const auto Pick = [&](size_t N) {
            return std::uniform_int_distribution<size_t>(0, N - 1)(Random);
        };
        int32_t Made = 0;
        for (int32_t Step = 0; Step < 3000; Step++) {
            const size_t Action = Pick(100);
            if (Model.Created.empty() || Action < 40) {
                const std::string Name = "s" + std::to_string(Made++);
                auto* S = Make(Name);
                // Mostly equal Z, the tie rule's case; sometimes the largest so far.
                S->SetZ(Action % 7 == 0 ? 1000 + Made : static_cast<int32_t>(Pick(3)) - 1);
                // Made at Z 0 and moved by SetZ (unless 0), it lands before its equals either
                // way: where the model's one insertion at its Z puts it.
                Model.Add(S, Name);
            } else if (Action < 70) {
                const size_t Index = Pick(Model.Created.size());
                delete Model.Created[Index];
                Model.Remove(Index);
            } else if (Action < 85) {
                Model.SetZ(Pick(Model.Created.size()), static_cast<int32_t>(Pick(3)) - 1);
            } else if (Action < 97) {
                const size_t Index = Pick(Model.Created.size());
                ASSERT_EQ(Engine->Items(static_cast<int32_t>(Index)), Model.Created[Index]);
            } else if (Action < 99) {
                std::vector<std::string> Drawn;
                for (const TRecordingSprite* S : Model.ZOrder)
                    Drawn.push_back(Model.NameOf(S));
                ASSERT_EQ(DrawnNames(), Drawn);
            } else {
                Log.clear();
                Engine->Move(1);
                std::vector<std::string> Moved;
                for (const std::string& Name : Model.Names)
                    Moved.push_back("move " + Name + " 1");
                ASSERT_EQ(Log, Moved);
            }
            ASSERT_EQ(Engine->Count(), static_cast<int32_t>(Model.Created.size()));
        }
        for (size_t I = 0; I < Model.Created.size(); I++)
            ASSERT_EQ(Engine->Items(static_cast<int32_t>(I)), Model.Created[I]);
        Engine->Clear();
        EXPECT_EQ(Engine->Count(), 0);
        EXPECT_EQ(Engine->SpriteCount(), 0);
    }
}

TEST_F(SpriteLists, ItemsCountsAcrossTheGapsOfRemovedSiblingsAndThoseAddedAfterThem) {
    std::vector<TRecordingSprite*> S;
    for (int I = 0; I < 9; I++)
        S.push_back(Make("s" + std::to_string(I)));
    delete S[0];
    delete S[4];
    EXPECT_EQ(Engine->Items(0), S[1]);
    EXPECT_EQ(Engine->Items(3), S[5]);
    auto* Late = Make("late"); // joins after the gaps, with Items already counting across them
    delete S[7];
    EXPECT_EQ(Engine->Count(), 7);
    EXPECT_EQ(Engine->Items(5), S[8]);
    EXPECT_EQ(Engine->Items(6), Late);
    EXPECT_THROW(Engine->Items(7), Vcl::EListError);
    delete S[8];
    delete Late; // the last ones go: Items(4) is now the end
    EXPECT_EQ(Engine->Items(4), S[6]);
    EXPECT_THROW(Engine->Items(5), Vcl::EListError);
}

TEST_F(SpriteLists, FramesAfterSpritesComeAndGoAllocateNothing) {
    // One-letter names keep the log's texts ("move q 1") within every standard library's short
    // strings, so that what the log holds allocates nothing either.
    std::vector<TRecordingSprite*> S;
    for (int I = 0; I < 200; I++) {
        S.push_back(Make("q"));
        S.back()->SetZ(I % 3);
    }
    Engine->Move(1);
    Engine->Draw();
    for (int Round = 0; Round < 3; Round++) {
        // Half of them go from the middle, new ones come at equal Z, others change Z.
        for (int I = 50 + Round; I < 150; I += 2) {
            delete S[static_cast<size_t>(I)];
            S[static_cast<size_t>(I)] = Make("q");
        }
        for (int I = 0; I < 200; I += 7)
            S[static_cast<size_t>(I)]->SetZ(Round - 1);
        Log.clear();
        Log.reserve(1000);
        const size_t Before = AllocationCounter::Count();
        Engine->Move(1);
        Engine->Draw();
        EXPECT_EQ(AllocationCounter::Count(), Before) << "round " << Round;
    }
}

} // namespace
