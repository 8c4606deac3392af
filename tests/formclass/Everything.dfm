object EverythingForm: TEverythingForm
  Caption = 'Every component and every event'
  Menu = MainMenu
  OnActivate = FormActivate
  OnClick = FormClick
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDblClick = FormDblClick
  OnDeactivate = FormDeactivate
  OnDragDrop = FormDragDrop
  OnDragOver = FormDragOver
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
  OnKeyUp = FormKeyUp
  OnMouseDown = FormMouseDown
  OnMouseMove = FormMouseMove
  OnMouseUp = FormMouseUp
  OnResize = FormResize
  object Plain: TComponent
  end
  object Control: TControl
  end
  object WinControl: TWinControl
  end
  object CustomControl: TCustomControl
  end
  object Menu: TMenu
  end
  object Popup: TPopupMenu
    OnPopup = PopupPopup
    object Item1: TMenuItem
      Caption = 'Item'
      OnClick = Item1Click
    end
  end
  object MainMenu: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      OnClick = Item1Click
      object Save1: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = Item1Click
      end
    end
  end
  object CustomScreen: TCustomDXDraw
  end
  object Screen: TDXDraw
    AutoInitialize = False
    OnFinalize = ScreenFinalize
    OnFinalizeSurface = ScreenFinalizeSurface
    OnInitialize = ScreenInitialize
    OnInitializeSurface = ScreenInitializeSurface
    OnInitializing = ScreenInitializing
    OnRestoreSurface = ScreenRestoreSurface
    OnMouseMove = FormMouseMove
    OnEndDrag = ScreenEndDrag
    OnEnter = ScreenEnter
    OnExit = ScreenExit
    OnStartDrag = ScreenStartDrag
  end
  object Images: TDXImageList
    DXDraw = Screen
    Items = <
      item
        Name = 'empty'
      end>
  end
  object Sprites: TDXSpriteEngine
    DXDraw = Screen
  end
  object Timer: TDXTimer
    Enabled = False
    OnActivate = TimerActivate
    OnDeactivate = TimerDeactivate
    OnTimer = TimerTimer
  end
  object Sounds: TSoundPlayer
    OnFinalize = SoundsFinalize
    OnInitialize = SoundsInitialize
    OnMusicEnd = SoundsMusicEnd
    OnSoundEnd = SoundsSoundEnd
  end
  object Notes: TMemo
    OnChange = FormClick
  end
  object Choice: TComboBox
    OnChange = FormClick
    OnCloseUp = FormClick
    OnDropDown = FormClick
    OnSelect = FormClick
  end
  object Scroller: TScrollBar
    OnChange = FormClick
    OnScroll = ScrollerScroll
  end
  object Choices: TRadioGroup
    OnClick = FormClick
  end
  object Caption1: TLabel
    Caption = '&Name'
    OnClick = FormClick
    OnDblClick = FormDblClick
  end
  object Go: TButton
    Caption = 'Go'
    OnClick = FormClick
    OnEnter = ScreenEnter
    OnKeyDown = FormKeyDown
  end
  object Name1: TEdit
    OnChange = FormClick
    OnKeyPress = FormKeyPress
  end
  object CustomEdit: TCustomEdit
  end
  object Sound: TCheckBox
    Caption = 'Sound'
    OnClick = FormClick
  end
  object Easy: TRadioButton
    Caption = 'Easy'
    OnClick = FormClick
    OnDblClick = FormDblClick
  end
  object Levels: TListBox
    OnClick = FormClick
    OnDblClick = FormDblClick
  end
  object Group: TGroupBox
    Caption = 'Group'
    OnClick = FormClick
  end
  object Tools: TPanel
    OnClick = FormClick
    OnExit = ScreenExit
  end
  object Loading: TProgressBar
    OnMouseDown = FormMouseDown
  end
  object Volume: TTrackBar
    OnChange = FormClick
    OnKeyUp = FormKeyUp
  end
  object Status: TStatusBar
    OnClick = FormClick
    OnDblClick = FormDblClick
  end
  object Spin: TUpDown
    OnChanging = SpinChanging
    OnClick = SpinClick
  end
  object Picture: TImage
    OnClick = FormClick
    OnDblClick = FormDblClick
  end
  object Shape1: TShape
    OnMouseDown = FormMouseDown
  end
  object Bevel1: TBevel
  end
  object Board: TPaintBox
    OnClick = FormClick
    OnPaint = BoardPaint
  end
  object WindowTimer: TTimer
    Enabled = False
    OnTimer = WindowTimerTimer
  end
  object Ok: TBitBtn
    Kind = bkOK
    OnClick = FormClick
  end
  object Tool: TSpeedButton
    OnClick = FormClick
    OnDblClick = FormDblClick
  end
  object Note: TStaticText
    FocusControl = Notes
    OnClick = FormClick
  end
  object Pages: TPageControl
    ActivePage = Page1
    OnChange = FormClick
    OnChanging = PagesChanging
    object Page1: TTabSheet
      Caption = 'Page1'
    end
  end
end
