// TGroupBox: a frame with a caption around a group of controls (radio buttons in one are a group
// of their own). The frame is etched (shadow, then highlight) and starts half a text line down;
// the caption sits on it eight pixels from the left, over the box's colour. Aligned children go
// inside the frame, below the caption. Its '&' accelerator focuses the first control inside.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

class TGroupBox : public TCustomControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    const char* ClassName() const override { return "TGroupBox"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void CaptionChanged() override;
    void AlignControls(TControl* AControl, Win::TRect& Rect) override;

private:
    int32_t CaptionHeight() const;
};

} // namespace Vcl
