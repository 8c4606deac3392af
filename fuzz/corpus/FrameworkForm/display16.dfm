object Form2: TForm
  Left = 100
  Top = 50
  Width = 400
  Height = 320
  Color = clBtnFace
  object DXDraw1: TDXDraw
    Left = 8
    Top = 8
    Width = 100
    Height = 100
    AutoInitialize = True
    AutoSize = False
    Color = clBtnFace
    Display.BitCount = 16
    Display.FixedBitCount = False
    Display.FixedRatio = True
    Display.FixedSize = False
    Options = [doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doSelectDriver]
    SurfaceWidth = 313
    SurfaceHeight = 265
    TabOrder = 0
  end
end
