/*
 * Answers two lookups for code that writes C++ from forms: which C++ type and header stand for a
 * component class, and which parameter list a handler for an event needs. Both search constant
 * tables from front to back and take the first match. A component class without a row gives
 * nullptr, while an event type without a row falls back on its own type name, demangled and cut
 * into parameters. Event types are told apart by typeid, which sees one type where C++ has two
 * names for it, so some rows also ask for the event's name.
 */
#include "ComponentTypes.h"

#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/ControlTypes.h>
#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/Menus.h>
#include <flipbook/platform/vcl/SysUtils.h>
#include <flipbook/sound/SoundPlayer.h>
#include <flipbook/support/FrameTimer.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace FormTool {

namespace {

// Each row's header path goes between the angle brackets of an #include in the generated source.
// The class writer in FormClass.cpp refuses a form whose own class has a name listed here, so a
// new row also reserves its name.
const TComponentType ComponentTypes[] = {
    {"TComponent", "Vcl::TComponent", "flipbook/platform/vcl/Components.h"},
    {"TControl", "Vcl::TControl", "flipbook/platform/vcl/Controls.h"},
    {"TWinControl", "Vcl::TWinControl", "flipbook/platform/vcl/Controls.h"},
    {"TCustomControl", "Vcl::TCustomControl", "flipbook/platform/vcl/Controls.h"},
    {"TMenu", "Vcl::TMenu", "flipbook/platform/vcl/Menus.h"},
    {"TMenuItem", "Vcl::TMenuItem", "flipbook/platform/vcl/Menus.h"},
    {"TPopupMenu", "Vcl::TPopupMenu", "flipbook/platform/vcl/Menus.h"},
    {"TMainMenu", "Vcl::TMainMenu", "flipbook/platform/vcl/Menus.h"},
    {"TLabel", "Vcl::TLabel", "flipbook/platform/vcl/StdCtrls.h"},
    {"TButton", "Vcl::TButton", "flipbook/platform/vcl/StdCtrls.h"},
    {"TCheckBox", "Vcl::TCheckBox", "flipbook/platform/vcl/StdCtrls.h"},
    {"TRadioButton", "Vcl::TRadioButton", "flipbook/platform/vcl/StdCtrls.h"},
    {"TCustomEdit", "Vcl::TCustomEdit", "flipbook/platform/vcl/StdCtrls.h"},
    {"TEdit", "Vcl::TEdit", "flipbook/platform/vcl/StdCtrls.h"},
    {"TListBox", "Vcl::TListBox", "flipbook/platform/vcl/StdCtrls.h"},
    {"TGroupBox", "Vcl::TGroupBox", "flipbook/platform/vcl/StdCtrls.h"},
    {"TMemo", "Vcl::TMemo", "flipbook/platform/vcl/StdCtrls.h"},
    {"TComboBox", "Vcl::TComboBox", "flipbook/platform/vcl/StdCtrls.h"},
    {"TScrollBar", "Vcl::TScrollBar", "flipbook/platform/vcl/StdCtrls.h"},
    {"TRadioGroup", "Vcl::TRadioGroup", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TPanel", "Vcl::TPanel", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TProgressBar", "Vcl::TProgressBar", "flipbook/platform/vcl/ComCtrls.h"},
    {"TTrackBar", "Vcl::TTrackBar", "flipbook/platform/vcl/ComCtrls.h"},
    {"TStatusBar", "Vcl::TStatusBar", "flipbook/platform/vcl/ComCtrls.h"},
    {"TUpDown", "Vcl::TUpDown", "flipbook/platform/vcl/ComCtrls.h"},
    {"TImage", "Vcl::TImage", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TShape", "Vcl::TShape", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TBevel", "Vcl::TBevel", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TPaintBox", "Vcl::TPaintBox", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TTimer", "Vcl::TTimer", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TBitBtn", "Vcl::TBitBtn", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TSpeedButton", "Vcl::TSpeedButton", "flipbook/platform/vcl/ExtCtrls.h"},
    {"TStaticText", "Vcl::TStaticText", "flipbook/platform/vcl/StdCtrls.h"},
    {"TPageControl", "Vcl::TPageControl", "flipbook/platform/vcl/ComCtrls.h"},
    {"TTabSheet", "Vcl::TTabSheet", "flipbook/platform/vcl/ComCtrls.h"},
    {"TCustomDXDraw", "DXDraws::TCustomDXDraw", "flipbook/directdraw/DXDraws.h"},
    {"TDXDraw", "DXDraws::TDXDraw", "flipbook/directdraw/DXDraws.h"},
    {"TDXImageList", "DXDraws::TDXImageList", "flipbook/directdraw/DXDraws.h"},
    {"TDXSpriteEngine", "DXSprite::TDXSpriteEngine", "flipbook/sprites/DXSprite.h"},
    {"TDXTimer", "DXClass::TDXTimer", "flipbook/support/DXClass.h"},
    {"TSoundPlayer", "Sound::TSoundPlayer", "flipbook/sound/SoundPlayer.h"},
};

// A row with an EventName has to stand ahead of a row without one for the same type, which would
// otherwise take its events.
struct TEventType {
    // A reference, because std::type_info cannot be copied; the object typeid yields lives until
    // the program ends.
    const std::type_info& Type;
    const char* EventName; // nullptr: any event of the type
    // Goes between the parentheses of the handler as it stands, with ", " as the separator at
    // which HandlerLine in FormClass.cpp may break the line.
    const char* Parameters;
};

// The first entry of the event's type and name wins.
const TEventType EventTypes[] = {
    {typeid(Vcl::TNotifyEvent), nullptr, "Vcl::TObject* /*Sender*/"},
    {typeid(Vcl::TMouseEvent), nullptr,
     "Vcl::TObject* /*Sender*/, Vcl::TMouseButton /*Button*/, Vcl::TShiftState /*Shift*/, "
     "int32_t /*X*/, int32_t /*Y*/"},
    {typeid(Vcl::TMouseMoveEvent), nullptr,
     "Vcl::TObject* /*Sender*/, Vcl::TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/"},
    {typeid(Vcl::TKeyEvent), nullptr,
     "Vcl::TObject* /*Sender*/, uint16_t& /*Key*/, Vcl::TShiftState /*Shift*/"},
    {typeid(Vcl::TKeyPressEvent), nullptr, "Vcl::TObject* /*Sender*/, char& /*Key*/"},
    {typeid(Vcl::TDragOverEvent), nullptr,
     "Vcl::TObject* /*Sender*/, Vcl::TObject* /*Source*/, int32_t /*X*/, int32_t /*Y*/, "
     "Vcl::TDragState /*State*/, bool& /*Accept*/"},
    {typeid(Vcl::TEndDragEvent), "OnEndDrag",
     "Vcl::TObject* /*Sender*/, Vcl::TObject* /*Target*/, int32_t /*X*/, int32_t /*Y*/"},
    {typeid(Vcl::TDragDropEvent), nullptr,
     "Vcl::TObject* /*Sender*/, Vcl::TObject* /*Source*/, int32_t /*X*/, int32_t /*Y*/"},
    {typeid(Vcl::TStartDragEvent), nullptr,
     "Vcl::TObject* /*Sender*/, Vcl::TDragObject*& /*DragObject*/"},
    {typeid(Vcl::TScrollEvent), nullptr,
     "Vcl::TObject* /*Sender*/, Vcl::TScrollCode /*ScrollCode*/, int32_t& /*ScrollPos*/"},
    {typeid(Vcl::TCloseEvent), nullptr, "Vcl::TObject* /*Sender*/, Vcl::TCloseAction& /*Action*/"},
    {typeid(Vcl::TUDChangingEvent), "OnChanging", // and TTabChangingEvent: the same type
     "Vcl::TObject* /*Sender*/, bool& /*AllowChange*/"},
    {typeid(Vcl::TCloseQueryEvent), nullptr, "Vcl::TObject* /*Sender*/, bool& /*CanClose*/"},
    {typeid(Vcl::TUDClickEvent), nullptr, "Vcl::TObject* /*Sender*/, Vcl::TUDBtnType /*Button*/"},
    {typeid(DXClass::TDXTimerEvent), nullptr, "Vcl::TObject* /*Sender*/, int32_t /*LagCount*/"},
    {typeid(Sound::TSoundEndEvent), nullptr,
     "Vcl::TObject* /*Sender*/, Host::TVoiceId /*Voice*/, Sound::TSoundEndReason /*Reason*/"},
};

// "Vcl::TEvent<Vcl::TObject*, int>" as "Vcl::TObject* /*A1*/, int /*A2*/".
std::string ParametersFromTypeName(const std::type_info& Type) {
    int Status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
    // it returns null and a nonzero Status.
    std::unique_ptr<char, void (*)(void*)> Demangled(
        abi::__cxa_demangle(Type.name(), nullptr, nullptr, &Status), std::free);
    // After a failure the mangled name stands in; it contains no angle brackets, so the result is
    // then the empty string.
    const std::string Name = Status == 0 ? Demangled.get() : Type.name();
    // The first '<' and the last '>' enclose the outermost template arguments even when an
    // argument is itself a template. A type without such a pair gives an empty list.
    const size_t Open = Name.find('<'), Close = Name.rfind('>');
    if (Open == std::string::npos || Close == std::string::npos || Close < Open) return "";
    std::string Parameters;
    int Depth = 0, Count = 0;
    size_t Start = Open + 1;
    // Appends the piece from Start up to End. An empty piece returns before Count moves, so
    // "TEvent<>" gives an empty list and the numbers have no gaps.
    const auto Add = [&](size_t End) {
        std::string Type_ = Name.substr(Start, End - Start);
        // The space that follows a comma in the type name would otherwise double the one in the ",
        // " written here.
        while (!Type_.empty() && Type_.front() == ' ')
            Type_.erase(0, 1);
        if (Type_.empty()) return;
        if (Count > 0) Parameters += ", ";
        Parameters += Type_ + " /*A" + std::to_string(++Count) + "*/";
    };
    for (size_t I = Start; I < Close; ++I) {
        if (Name[I] == '<' || Name[I] == '(') ++Depth;
        if (Name[I] == '>' || Name[I] == ')') --Depth;
        if (Name[I] == ',' && Depth == 0) {
            Add(I);
            Start = I + 1;
        }
    }
    // No comma follows the last argument, so it is added after the loop.
    Add(Close);
    return Parameters;
}

} // namespace

// The result points into the constant table, so a caller may keep it and must not free it. Its
// strings have the spelling C++ needs whatever the case asked for: "ttimer" finds the row with
// Vcl::TTimer.
const TComponentType* FindComponentType(std::string_view ClassName) {
    for (const TComponentType& Type : ComponentTypes)
        if (Vcl::AnsiSameText(Type.ClassName, ClassName)) return &Type;
    return nullptr;
}

// Event must describe an event property, since its EventType is dereferenced; CollectEvents in
// FormClass.cpp checks the property's Kind before it gets here.
std::string HandlerParameters(const Vcl::TPropInfo& Event) {
    for (const TEventType& Entry : EventTypes)
        if (Entry.Type == *Event.EventType &&
            (Entry.EventName == nullptr || Vcl::AnsiSameText(Entry.EventName, Event.Name)))
            return Entry.Parameters;
    return ParametersFromTypeName(*Event.EventType);
}

} // namespace FormTool
