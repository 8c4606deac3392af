// A string list that calls back after every change made to it: the items or lines of the
// controls that show them (list boxes, combo boxes, radio groups, memos). Internal to the
// component layer.
#pragma once

#include <flipbook/platform/vcl/Strings.h>

#include <functional>
#include <utility>

namespace Vcl {

class TNotifyingStrings : public TStringList {
public:
    explicit TNotifyingStrings(std::function<void()> OnChanged) : FChanged(std::move(OnChanged)) {}

    void SetStrings(int32_t Index, std::string Value) override {
        TStringList::SetStrings(Index, std::move(Value));
        FChanged();
    }
    int32_t AddObject(std::string S, TObject* Object) override {
        const int32_t Index = TStringList::AddObject(std::move(S), Object);
        FChanged();
        return Index;
    }
    void InsertObject(int32_t Index, std::string S, TObject* Object) override {
        TStringList::InsertObject(Index, std::move(S), Object);
        FChanged();
    }
    void Delete(int32_t Index) override {
        TStringList::Delete(Index);
        FChanged();
    }
    void Clear() override {
        TStringList::Clear();
        FChanged();
    }

private:
    std::function<void()> FChanged;
};

} // namespace Vcl
