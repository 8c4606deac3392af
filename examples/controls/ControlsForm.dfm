object ControlsForm: TControlsForm
  Left = 40
  Top = 30
  Width = 560
  Height = 300
  Caption = 'The standard controls'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object MainMenu: TMainMenu
    object FileItem: TMenuItem
      Caption = '&File'
      object NewItem: TMenuItem
        Caption = '&New'
        ShortCut = 16462
      end
      object SaveItem: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
      end
      object RecentItem: TMenuItem
        Caption = '&Recent'
        object Level1Item: TMenuItem
          Caption = '&1 Castle'
        end
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object GridItem: TMenuItem
        AutoCheck = True
        Caption = 'Show &grid'
        Checked = True
      end
      object SmallItem: TMenuItem
        AutoCheck = True
        Caption = 'S&mall tiles'
        Checked = True
        RadioItem = True
      end
      object LargeItem: TMenuItem
        AutoCheck = True
        Caption = '&Large tiles'
        RadioItem = True
      end
      object UndoItem: TMenuItem
        Caption = '&Undo'
        Enabled = False
        ShortCut = 16474
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        ShortCut = 32856
      end
    end
    object EditItem: TMenuItem
      Caption = '&Edit'
    end
    object HelpItem: TMenuItem
      Caption = '&Help'
    end
  end
  object NameLabel: TLabel
    Left = 12
    Top = 15
    Width = 49
    Height = 13
    AutoSize = False
    Caption = '&Name:'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Left = 64
    Top = 12
    Width = 137
    Height = 21
    TabOrder = 0
    Text = 'Player one'
  end
  object OkButton: TButton
    Left = 244
    Top = 228
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 1
  end
  object CancelButton: TButton
    Left = 326
    Top = 228
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    TabOrder = 2
  end
  object SoundCheck: TCheckBox
    Left = 12
    Top = 48
    Width = 97
    Height = 17
    Caption = '&Sound'
    Checked = True
    State = cbChecked
    TabOrder = 3
  end
  object MusicCheck: TCheckBox
    Left = 12
    Top = 72
    Width = 97
    Height = 17
    AllowGrayed = True
    Caption = '&Music'
    State = cbGrayed
    TabOrder = 4
  end
  object LevelGroup: TGroupBox
    Left = 12
    Top = 100
    Width = 189
    Height = 49
    Caption = '&Level'
    TabOrder = 5
    object EasyRadio: TRadioButton
      Left = 8
      Top = 20
      Width = 73
      Height = 17
      Caption = '&Easy'
      Checked = True
      TabOrder = 0
      TabStop = True
    end
    object HardRadio: TRadioButton
      Left = 96
      Top = 20
      Width = 73
      Height = 17
      Caption = '&Hard'
      TabOrder = 1
    end
  end
  object WorldList: TListBox
    Left = 216
    Top = 12
    Width = 185
    Height = 69
    ItemHeight = 13
    Items.Strings = (
      'Castle'
      'Cave'
      'Forest'
      'Island')
    TabOrder = 6
  end
  object InfoPanel: TPanel
    Left = 216
    Top = 92
    Width = 185
    Height = 81
    BevelInner = bvRaised
    BevelOuter = bvLowered
    Caption = 'A panel'
    TabOrder = 7
    object Lamp: TShape
      Left = 8
      Top = 24
      Width = 33
      Height = 33
      Brush.Color = clYellow
      Pen.Color = clOlive
      Shape = stCircle
    end
    object GemImage: TImage
      Left = 144
      Top = 24
      Width = 33
      Height = 33
      Center = True
      Picture.Data = {
        07544269746D617036030000424D360300000000000036000000280000001000
        000010000000010018000000000000030000130B0000130B0000000000000000
        0000C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0C0C0C0C0C0C0800000800000C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0800000C04000A02000800000
        C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0800000C04000C04000A02000A02000800000C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0C0C0C0C0C0C0C0C0C0C0C0C0C0800000C04000C04000C04000A02000A02000
        A02000800000C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0800000C040
        00C04000C04000C04000A02000A02000A02000A02000800000C0C0C0C0C0C0C0
        C0C0C0C0C0C0C0C0800000C04000C04000C04000C04000C04000A02000A02000
        A02000A02000A02000800000C0C0C0C0C0C0C0C0C0800000C04000C04000C040
        00C04000C04000C04000A02000A02000A02000A02000A02000A02000800000C0
        C0C0C0C0C0800000FFC080FFC080FFC080FFC080FFC080FFC080FF8040FF8040
        FF8040FF8040FF8040FF8040800000C0C0C0C0C0C0C0C0C0800000FFC080FFC0
        80FFC080FFC080FFC080FF8040FF8040FF8040FF8040FF8040800000C0C0C0C0
        C0C0C0C0C0C0C0C0C0C0C0800000FFC080FFC080FFC080FFC080FF8040FF8040
        FF8040FF8040800000C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C08000
        00FFC080FFC080FFC080FF8040FF8040FF8040800000C0C0C0C0C0C0C0C0C0C0
        C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0800000FFC080FFC080FF8040FF8040
        800000C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0C0C0C0800000FFC080FF8040800000C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0800000800000C0C0C0
        C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0
        C0C0}
    end
  end
  object ToolFrame: TBevel
    Left = 12
    Top = 152
    Width = 189
    Height = 27
    Shape = bsFrame
  end
  object ArrowButton: TSpeedButton
    Left = 16
    Top = 155
    Width = 23
    Height = 21
    GroupIndex = 1
    Down = True
    Caption = 'A'
  end
  object BrushButton: TSpeedButton
    Left = 40
    Top = 155
    Width = 23
    Height = 21
    GroupIndex = 1
    Caption = 'B'
  end
  object LivesEdit: TEdit
    Left = 120
    Top = 155
    Width = 41
    Height = 21
    TabOrder = 14
    Text = '3'
  end
  object LivesUpDown: TUpDown
    Left = 161
    Top = 155
    Width = 16
    Height = 21
    Associate = LivesEdit
    Max = 9
    Position = 3
    TabOrder = 15
  end
  object VolumeTrack: TTrackBar
    Left = 12
    Top = 184
    Width = 389
    Height = 33
    Orientation = trHorizontal
    Frequency = 1
    Position = 6
    SelEnd = 0
    SelStart = 0
    TabOrder = 8
    TickMarks = tmBottomRight
    TickStyle = tsAuto
  end
  object LoadBar: TProgressBar
    Left = 12
    Top = 232
    Width = 221
    Height = 16
    Position = 60
    TabOrder = 9
  end
  object WorldCombo: TComboBox
    Left = 416
    Top = 12
    Width = 129
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    ItemIndex = 1
    Items.Strings = (
      'Castle'
      'Cave'
      'Forest'
      'Island')
    TabOrder = 10
    Text = 'Cave'
  end
  object NotesMemo: TMemo
    Left = 416
    Top = 44
    Width = 129
    Height = 81
    Lines.Strings = (
      'Fly with the arrow'
      'keys, pick up the'
      'gems and keep'
      'clear of the mines.'
      'A click on a mine'
      'blows it up.')
    ScrollBars = ssVertical
    TabOrder = 11
  end
  object SpeedGroup: TRadioGroup
    Left = 416
    Top = 132
    Width = 129
    Height = 77
    Caption = 'S&peed'
    ItemIndex = 1
    Items.Strings = (
      'Slow'
      'Normal'
      'Fast')
    TabOrder = 12
  end
  object ViewScroll: TScrollBar
    Left = 416
    Top = 232
    Width = 129
    Height = 17
    PageSize = 20
    Position = 30
    TabOrder = 13
  end
  object StatusLine: TStatusBar
    Left = 0
    Top = 262
    Width = 544
    Height = 19
    Panels = <
      item
        Text = 'Ready'
        Width = 200
      end
      item
        Text = 'Level: Easy'
        Width = 120
      end
      item
        Text = 'Speed: Normal'
        Width = 50
      end>
  end
end
