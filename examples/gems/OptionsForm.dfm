object OptionsForm: TOptionsForm
  Left = 380
  Top = 250
  BorderStyle = bsDialog
  Caption = 'Options'
  Width = 280
  Height = 160
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object VolumeLabel: TLabel
    Left = 16
    Top = 16
    Width = 70
    Height = 13
    Caption = 'Sound &volume'
    FocusControl = VolumeBar
  end
  object VolumeBar: TTrackBar
    Left = 96
    Top = 10
    Width = 160
    Height = 30
    Position = 10
    TabOrder = 0
  end
  object FullScreenBox: TCheckBox
    Left = 16
    Top = 52
    Width = 240
    Height = 17
    Caption = '&Full screen'
    TabOrder = 1
  end
  object OkButton: TButton
    Left = 96
    Top = 88
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object CancelButton: TButton
    Left = 181
    Top = 88
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 3
  end
end
