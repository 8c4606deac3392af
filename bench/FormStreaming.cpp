// Reading and writing a form of the demo's size: a few components with plain properties and
// one picture of about 7 KB, stored as hexadecimal in the text format and as bytes in the binary
// one; and forms of 1,000 to 100,000 named components.
#include <flipbook/platform/vcl/Classes.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class TBenchPicture : public Vcl::TPersistent {
public:
    std::vector<uint8_t> Data = std::vector<uint8_t>(6949, 0x5A);

protected:
    void DefineProperties(Vcl::TFiler* Filer) override {
        Filer->DefineBinaryProperty(
            "Data",
            [this](Vcl::TStream* S) {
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
    for (const char* Name : {"DXDraw1", "DXTimer1", "DXImageList1", "DXSpriteEngine1"})
        (new TBenchPart(&Root))->SetName(Name);
    return Vcl::WriteComponentText(&Root);
}

void ReadEachTime(benchmark::State& State, const std::string& Form) {
    for (auto _ : State) {
        Vcl::TComponent Root(nullptr);
        Vcl::ReadComponentText(Form, &Root);
        benchmark::DoNotOptimize(Root.ComponentCount());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Form.size()));
}

void ReadForm(benchmark::State& State) {
    ReadEachTime(State, DemoSizedForm());
}
BENCHMARK(ReadForm);

// The same form in the binary format.
void ReadBinaryForm(benchmark::State& State) {
    Vcl::TComponent Source(nullptr);
    Vcl::ReadComponentText(DemoSizedForm(), &Source);
    ReadEachTime(State, Vcl::WriteComponentBinary(&Source));
}
BENCHMARK(ReadBinaryForm);

void WriteForm(benchmark::State& State) {
    Vcl::TComponent Root(nullptr);
    Vcl::ReadComponentText(DemoSizedForm(), &Root);
    for (auto _ : State)
        benchmark::DoNotOptimize(Vcl::WriteComponentText(&Root));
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

void SetPerComponent(benchmark::State& State) {
    State.counters["per_component"] = benchmark::Counter(
        static_cast<double>(State.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ReadLargeForm(benchmark::State& State) {
    ReadEachTime(State, FormOf(State.range(0)));
    SetPerComponent(State);
}
BENCHMARK(ReadLargeForm)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void WriteLargeForm(benchmark::State& State) {
    Vcl::TComponent Root(nullptr);
    Vcl::ReadComponentText(FormOf(State.range(0)), &Root);
    for (auto _ : State)
        benchmark::DoNotOptimize(Vcl::WriteComponentText(&Root));
    SetPerComponent(State);
}
BENCHMARK(WriteLargeForm)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
