// Reading and writing a form of the demo's size: a few components with plain properties and
// one picture of about 7 KB, stored as hexadecimal in the text format and as bytes in the binary
// one; forms of 1,000 to 100,000 named components; and a component holding a collection of
// 1,000 to 100,000 items. Each large case reports its time per component (or item) and the peak
// of the memory it allocates over the size of the file.
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/ExtCtrls.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

// The bytes this program holds from operator new now and at most since the last ResetPeak.
namespace {
size_t HeldBytes = 0;
size_t PeakBytes = 0;
void ResetPeak() {
    PeakBytes = HeldBytes;
}
} // namespace

void* operator new(size_t Size) {
    void* P = std::malloc(Size == 0 ? 1 : Size);
    if (P == nullptr) throw std::bad_alloc();
    HeldBytes += malloc_usable_size(P);
    if (HeldBytes > PeakBytes) PeakBytes = HeldBytes;
    return P;
}
// operator new above takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* P) noexcept {
    if (P != nullptr) HeldBytes -= malloc_usable_size(P);
    std::free(P);
}
#pragma GCC diagnostic pop
void operator delete(void* P, size_t) noexcept {
    operator delete(P);
}

namespace {

class TBenchPicture : public Vcl::TPersistent {
public:
    std::vector<uint8_t> Data = std::vector<uint8_t>(6949, 0x5A);

protected:
    // Data is no published property, so it goes through a pair of callbacks, the reader first and
    // the writer second. The final true says there is data to write, so the writer is used even
    // when Data is empty.
    void DefineProperties(Vcl::TFiler* Filer) override {
        Filer->DefineBinaryProperty(
            "Data",
            [this](Vcl::TStream* S) {
                // The buffer takes the stream's size before the read, because ReadBuffer fills
                // exactly that many bytes.
                Data.resize(static_cast<size_t>(S->Size()));
                S->ReadBuffer(Data.data(), S->Size());
            },
            [this](Vcl::TStream* S) {
                S->WriteBuffer(Data.data(), static_cast<int32_t>(Data.size()));
            },
            true);
    }
};

class TBenchPart : public Vcl::TComponent {
public:
    using TComponent::TComponent;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TBenchPart"; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value) { FWidth = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TBenchPicture* Picture() { return &FPicture; }

private:
    int32_t FWidth = 313;
    std::string FCaption = "Form1";
    // Held by value and published with a getter alone, so a reader has to fill this object in
    // place rather than replace it.
    TBenchPicture FPicture;
};

const Vcl::TClassInfo TBenchPart::ClassInfo = Vcl::Publish<TBenchPart>(
    "TBenchPart", &Vcl::TComponent::ClassInfo,
    {
        Vcl::Prop::Integer("Width", &TBenchPart::Width, &TBenchPart::SetWidth),
        Vcl::Prop::String("Caption", &TBenchPart::Caption, &TBenchPart::SetCaption),
        Vcl::Prop::Object("Picture", &TBenchPart::Picture),
    });

std::string DemoSizedForm() {
    Vcl::TComponent Root(nullptr);
    Root.SetName("Form1");
    // The parts belong to Root, so no pointer is kept. Four pictures of 6,949 bytes make 27,796
    // bytes, or at least 55,592 hexadecimal digits in the text.
    for (const char* Name : {"DXDraw1", "DXTimer1", "DXImageList1", "DXSpriteEngine1"})
        (new TBenchPart(&Root))->SetName(Name);
    return Vcl::WriteComponentText(&Root);
}

// Reads Form into a fresh TRoot in every iteration; "peak_per_byte" is the most memory one
// reading (the form's tree and the components, until they are freed) held over the form's size.
template <class TRoot = Vcl::TComponent>
void ReadEachTime(benchmark::State& State, const std::string& Form) {
    size_t Peak = 0;
    for (auto _ : State) {
        size_t Before = HeldBytes;
        ResetPeak();
        {
            TRoot Root(nullptr);
            Vcl::ReadComponentText(Form, &Root);
            benchmark::DoNotOptimize(Root.ComponentCount());
        }
        Peak = std::max(Peak, PeakBytes - Before);
    }
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Form.size()));
    State.counters["peak_per_byte"] = static_cast<double>(Peak) / static_cast<double>(Form.size());
}

void ReadForm(benchmark::State& State) {
    ReadEachTime(State, DemoSizedForm());
}
BENCHMARK(ReadForm);

// The same form in the binary format.
void ReadBinaryForm(benchmark::State& State) {
    Vcl::TComponent Source(nullptr);
    Vcl::ReadComponentText(DemoSizedForm(), &Source);
    // The binary form goes through the same ReadComponentText call as the text, and the conversion
    // happens once, before timing.
    ReadEachTime(State, Vcl::WriteComponentBinary(&Source));
}
BENCHMARK(ReadBinaryForm);

// Reads Form into a TRoot once and writes it in every iteration.
template <class TRoot = Vcl::TComponent>
void WriteEachTime(benchmark::State& State, const std::string& Form) {
    TRoot Root(nullptr);
    Vcl::ReadComponentText(Form, &Root);
    for (auto _ : State)
        benchmark::DoNotOptimize(Vcl::WriteComponentText(&Root));
}

void WriteForm(benchmark::State& State) {
    WriteEachTime(State, DemoSizedForm());
}
BENCHMARK(WriteForm);

// A form of N named components, read and written: the time per component should not grow
// with N.
std::string FormOf(int64_t Count) {
    Vcl::TComponent Root(nullptr);
    Root.SetName("Form1");
    for (int64_t I = 0; I < Count; I++)
        (new Vcl::TComponent(&Root))->SetName("Part" + std::to_string(I));
    return Vcl::WriteComponentText(&Root);
}

// The counter Name: the time of one of the State.range(0) components or items.
void SetPerOne(benchmark::State& State, const char* Name = "per_component") {
    State.counters[Name] = benchmark::Counter(static_cast<double>(State.range(0)),
                                              benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void ReadLargeForm(benchmark::State& State) {
    ReadEachTime(State, FormOf(State.range(0)));
    SetPerOne(State);
}
BENCHMARK(ReadLargeForm)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void WriteLargeForm(benchmark::State& State) {
    WriteEachTime(State, FormOf(State.range(0)));
    SetPerOne(State);
}
BENCHMARK(WriteLargeForm)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A panel holding N panels, each with its own left edge: the controls' insert paths (parent,
// tab order, notifications) beside the plain components above.
std::string FormOfPanels(int64_t Count) {
    Vcl::TPanel Root(nullptr);
    Root.SetName("Form1");
    for (int64_t I = 0; I < Count; I++) {
        auto* Panel = new Vcl::TPanel(&Root);
        Panel->SetName("Panel" + std::to_string(I));
        Panel->SetParent(&Root);
        Panel->SetLeft(static_cast<int32_t>(I % 300));
    }
    return Vcl::WriteComponentText(&Root);
}

void ReadLargePanelForm(benchmark::State& State) {
    ReadEachTime<Vcl::TPanel>(State, FormOfPanels(State.range(0)));
    SetPerOne(State);
}
BENCHMARK(ReadLargePanelForm)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void WriteLargePanelForm(benchmark::State& State) {
    WriteEachTime<Vcl::TPanel>(State, FormOfPanels(State.range(0)));
    SetPerOne(State);
}
BENCHMARK(WriteLargePanelForm)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A component holding a collection of N items of two properties each.
class TBenchItem : public Vcl::TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TBenchItem"; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value) { FWidth = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }

private:
    int32_t FWidth = 0;
    std::string FCaption;
};

const Vcl::TClassInfo TBenchItem::ClassInfo = Vcl::Publish<TBenchItem>(
    "TBenchItem", &Vcl::TCollectionItem::ClassInfo,
    {
        Vcl::Prop::Integer("Width", &TBenchItem::Width, &TBenchItem::SetWidth),
        Vcl::Prop::String("Caption", &TBenchItem::Caption, &TBenchItem::SetCaption),
    });

class TBenchList : public Vcl::TComponent {
public:
    explicit TBenchList(Vcl::TComponent* AOwner) : TComponent(AOwner) {}
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TBenchList"; }
    Vcl::TCollection* Items() { return &FItems; }

private:
    Vcl::TOwnedCollection FItems{this, Vcl::CollectionItemClass<TBenchItem>};
};

const Vcl::TClassInfo TBenchList::ClassInfo = Vcl::Publish<TBenchList>(
    "TBenchList", &Vcl::TComponent::ClassInfo, {Vcl::Prop::Object("Items", &TBenchList::Items)});

std::string FormOfItems(int64_t Count) {
    TBenchList Root(nullptr);
    Root.SetName("Form1");
    for (int64_t I = 0; I < Count; I++) {
        auto* Item = static_cast<TBenchItem*>(Root.Items()->Add());
        Item->SetWidth(static_cast<int32_t>(I));
        Item->SetCaption("Item" + std::to_string(I));
    }
    return Vcl::WriteComponentText(&Root);
}

void ReadLargeCollection(benchmark::State& State) {
    ReadEachTime<TBenchList>(State, FormOfItems(State.range(0)));
    SetPerOne(State, "per_item");
}
BENCHMARK(ReadLargeCollection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void WriteLargeCollection(benchmark::State& State) {
    WriteEachTime<TBenchList>(State, FormOfItems(State.range(0)));
    SetPerOne(State, "per_item");
}
BENCHMARK(WriteLargeCollection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
