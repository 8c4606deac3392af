object TitleForm: TTitleForm
  Left = 360
  Top = 230
  BorderStyle = bsDialog
  Caption = 'Flipbook Gems'
  Width = 320
  Height = 220
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object TitlePanel: TPanel
    Left = 0
    Top = 0
    Width = 320
    Height = 65
    Align = alTop
    BevelOuter = bvLowered
    Caption = 'GEMS'
    Color = clNavy
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clYellow
    Font.Height = -24
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 3
  end
  object HelpLabel: TLabel
    Left = 16
    Top = 76
    Width = 288
    Height = 26
    Alignment = taCenter
    AutoSize = False
    Caption = 'Fly with the arrow keys, pick up the gems, keep clear of the mines.'
    WordWrap = True
  end
  object PlayButton: TButton
    Left = 112
    Top = 112
    Width = 97
    Height = 25
    Caption = '&Play'
    Default = True
    ModalResult = 1
    TabOrder = 0
    OnClick = PlayClick
  end
  object OptionsButton: TButton
    Left = 112
    Top = 144
    Width = 97
    Height = 25
    Caption = '&Options...'
    TabOrder = 1
    OnClick = OptionsClick
  end
  object QuitButton: TButton
    Left = 112
    Top = 176
    Width = 97
    Height = 25
    Cancel = True
    Caption = '&Quit'
    ModalResult = 2
    TabOrder = 2
    OnClick = QuitClick
  end
end
