/*
 * Registers the form's resource text under its class name and publishes the field and handlers
 * that the text names, so that streaming can tie the timer and its events to this class. The
 * running form then logs into Events and Ticks. A name changed in the text must change in
 * ClassInfo too.
 */
#include "TimerTestForm.h"

#include <flipbook/platform/vcl/FormStreaming.h>

namespace {

// Position, size and Color repeat the header's constants and must change with them: 3394662 is
// 0x33CC66.
const char* const FormText = R"(object TimerTestForm: TTimerTestForm
  Left = 40
  Top = 30
  Width = 200
  Height = 120
  Caption = 'Timer test'
  Color = 3394662
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object DXTimer1: TDXTimer
    ActiveOnly = True
    Enabled = True
    Interval = 10
    OnActivate = DXTimer1Activate
    OnDeactivate = DXTimer1Deactivate
    OnTimer = DXTimer1Timer
    Left = 8
    Top = 8
  end
end
)";

// The constant exists for the call made while it is initialised.
const bool Registered = Vcl::RegisterFormResource("TTimerTestForm", FormText);

} // namespace

const Vcl::TClassInfo TTimerTestForm::ClassInfo = Vcl::Publish<TTimerTestForm>(
    "TTimerTestForm", &Vcl::TForm::ClassInfo,
    {
        Vcl::Field("DXTimer1", &TTimerTestForm::DXTimer1),
        Vcl::Method("FormCreate", &TTimerTestForm::FormCreate),
        Vcl::Method("DXTimer1Timer", &TTimerTestForm::DXTimer1Timer),
        Vcl::Method("DXTimer1Activate", &TTimerTestForm::DXTimer1Activate),
        Vcl::Method("DXTimer1Deactivate", &TTimerTestForm::DXTimer1Deactivate),
    });

void TTimerTestForm::FormCreate(Vcl::TObject*) {
    (void)Registered;
    Events.push_back('C');
}

void TTimerTestForm::DXTimer1Timer(Vcl::TObject*, int32_t LagCount) {
    // Recorded before the callback, so OnTick finds the current tick already counted.
    Ticks.push_back(LagCount);
    if (OnTick) OnTick(LagCount);
}

void TTimerTestForm::DXTimer1Activate(Vcl::TObject*) {
    Events.push_back('A');
}

void TTimerTestForm::DXTimer1Deactivate(Vcl::TObject*) {
    Events.push_back('D');
}
