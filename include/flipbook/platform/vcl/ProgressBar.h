// TProgressBar: how far something has got, from Min to Max. Drawn sunken (one ring) in the
// button face colour, filled from the left (or the bottom, pbVertical) in the highlight colour:
// as one bar when Smooth, else in blocks of two thirds of the bar's thickness with a gap of two
// pixels, whole blocks only.
//
// Usage:
//     Bar->SetMax(Levels);  Bar->SetPosition(Level);  Bar->StepIt();   // Position += Step
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

enum TProgressBarOrientation : uint8_t { pbHorizontal, pbVertical };

class TProgressBar : public TCustomControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    const char* ClassName() const override { return "TProgressBar"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    int32_t Min() const { return FMin; }
    void SetMin(int32_t Value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t Value);
    // Kept within Min .. Max.
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t Value);
    int32_t Step() const { return FStep; }
    void SetStep(int32_t Value) { FStep = Value; }
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation Value);

    void StepIt() { SetPosition(FPosition + FStep); }
    void StepBy(int32_t Delta) { SetPosition(FPosition + Delta); }
    // The filled length in pixels along the bar's inside.
    int32_t FilledLength() const;

protected:
    void Paint() override;

private:
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPosition = 0;
    int32_t FStep = 10;
    bool FSmooth = false;
    TProgressBarOrientation FOrientation = pbHorizontal;
};

} // namespace Vcl
