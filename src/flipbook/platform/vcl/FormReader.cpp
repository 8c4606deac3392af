// Builds components from the tree of a form.
#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/FormText.h>
#include <flipbook/platform/vcl/TypeInfo.h>
#include <flipbook/platform/host/Warnings.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Vcl {

using namespace FormTree;

namespace {

// Read once at the end of a successful load, in WarnAboutMissingFields, so a change made through
// SetMissingFieldWarnings counts for any load that has not yet got that far.
bool WarnMissingFields = true;

// The phrases carry their article because WrongKind sets them into a sentence.
const char* KindName(TValueKind Kind) {
    switch (Kind) {
    case TValueKind::Integer:
        return "an integer";
    case TValueKind::Float:
        return "a number";
    case TValueKind::String:
        return "a string";
    case TValueKind::Ident:
        return "an identifier";
    case TValueKind::Set:
        return "a set";
    case TValueKind::Binary:
        return "binary data";
    case TValueKind::Collection:
        return "a collection";
    case TValueKind::List:
        return "a list";
    }
    // Reached for a kind the switch has no case for, so that a message can still be built.
    return "a value";
}

// Reports a value of the wrong kind at the value's own line, for example "Property Width needs an
// integer, not a string". Being noreturn, it lets callers such as ReadBoolean end on it without
// returning a value.
[[noreturn]] void WrongKind(const TValue& Value, const std::string& Prop, const char* Expected) {
    throw EFormReadError(
        Value.Line, Format("Property %s needs %s, not %s", {Prop, Expected, KindName(Value.Kind)}));
}

// The position found doubles as the ordinal of an enum value and as the bit number of a set
// member, so the order of Names must match the declared values. With names alNone, alTop, the text
// "ALTOP" gives 1; an unknown name gives -1.
int32_t IndexOfName(const std::vector<const char*>& Names, std::string_view Name) {
    for (size_t I = 0; I < Names.size(); ++I)
        if (AnsiSameText(Names[I], Name)) return static_cast<int32_t>(I);
    return -1;
}

// Only the bare identifier counts, in any case; the quoted string 'nil' has another kind and is
// refused later as a wrong value.
bool IsNil(const TValue& Value) {
    return Value.Kind == TValueKind::Ident && AnsiSameText(Value.Text, "nil");
}

// The roots read from forms, for dotted references, and the references to roots not read yet.
// A root or a referring component that goes is dropped.
class TGlobalForms : public TComponent {
public:
    // It has no owner and is a component only so that FreeNotification can report to it when a
    // watched component goes.
    TGlobalForms() : TComponent(nullptr) {}

    struct TPending {
        TComponent* Holder; // the component whose (nested) property waits
        // Either Holder itself or an object inside it, such as a collection item. It cannot
        // announce its own end here, which is why Holder is watched instead.
        TPersistent* Instance;
        const TPropInfo* Prop;
        std::string RootName;
        std::string ComponentName;
    };

    // With two roots of the same name the one registered first is found.
    TComponent* Find(std::string_view Name) const {
        for (TComponent* Root : FRoots)
            if (AnsiSameText(Root->Name(), Name)) return Root;
        return nullptr;
    }

    void AddPending(TPending Pending) {
        // Must be asked for before the entry is stored, since Notification is what removes the
        // entry when Holder is freed and so keeps AddRoot from writing into a dead object.
        Pending.Holder->FreeNotification(this);
        FPending.push_back(std::move(Pending));
    }

    // Registers a root just read and gives it the references that waited for its name.
    void AddRoot(TComponent* Root) {
        // A root without a name could never be the target of a dotted reference, and one that is
        // listed already is not listed again.
        if (Root->Name().empty() || std::find(FRoots.begin(), FRoots.end(), Root) != FRoots.end())
            return;
        Root->FreeNotification(this);
        FRoots.push_back(Root);
        // The index moves on only when nothing was erased, because erasing shifts the next entry
        // into place I. An entry whose component is missing from this root, or does not suit the
        // property, stays waiting.
        for (size_t I = 0; I < FPending.size();) {
            TPending& P = FPending[I];
            TComponent* Target = AnsiSameText(P.RootName, Root->Name())
                                     ? Root->FindComponent(P.ComponentName)
                                     : nullptr;
            if (Target != nullptr && P.Prop->SetComponent(P.Instance, Target))
                FPending.erase(FPending.begin() + static_cast<std::ptrdiff_t>(I));
            else
                ++I;
        }
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // Insertions are reported here too, and only a removal may touch the lists. One component
        // can be a root and a holder at once, so both lists are searched.
        if (Operation != opRemove) return;
        FRoots.erase(std::remove(FRoots.begin(), FRoots.end(), AComponent), FRoots.end());
        std::erase_if(FPending, [&](const TPending& P) { return P.Holder == AComponent; });
    }

private:
    std::vector<TComponent*> FRoots;
    std::vector<TPending> FPending;
};

// One list for the whole program, built at first use, so that forms loaded by separate loaders can
// refer to one another.
TGlobalForms& GlobalForms() {
    static TGlobalForms Forms;
    return Forms;
}

// A reference or an event, set once every component of the form exists.
struct TFixup {
    TComponent* Holder;
    TPersistent* Instance;
    const TPropInfo* Prop;
    // A copy of the text, since the fixup is resolved long after the property was read.
    std::string Name;
    int32_t Line;
    TComponent* LookupRoot; // whose components plain names are; whose methods events bind
};

// A method that binds nothing: setting it clears an event ("OnClick = nil").
const TMethodInfo NoMethod{"", nullptr, [](TPersistent*, void*) {}};

// Carries out one load and is then thrown away, as its lists are never reset. Load walks the
// trees: ReadRoot and ReadChild make or find components, and ReadProperties hands each value to
// SetValue. References and events are only noted in FFixups on the way and set by Resolve when the
// trees are done. FCreated and FLoaded record what was touched, so that a failure can be undone
// and a success can finish with Loaded.
class TFormLoader {
public:
    TFormLoader(TComponent* Root, bool Global, TMissingMethod Missing = TMissingMethod::Fail)
        : FRoot(Root), FReader(Root), FGlobal(Global), FMissingMethod(Missing) {}

    // A form resource: the class it is registered for and its text.
    struct TResource {
        std::string_view ClassName;
        const std::string* Form;
    };

    // Reads the trees in order (an ancestor's forms first) into the root, then resolves the
    // references and calls Loaded once on every component read. Sources, when given, names the
    // resource of each tree for the messages of reading errors.
    void Load(const std::vector<const TFormObject*>& Forms,
              const std::vector<std::string_view>& Sources = {}) {
        try {
            // Set before anything is read, so that setters that look at the component's state see
            // a load in progress from the first property on.
            FRoot->SetLoading(true);
            FRoot->SetReading(true);
            // The root goes in first, so its Loaded runs before that of the components read into
            // it.
            FLoaded.push_back(FRoot);
            for (size_t I = 0; I < Forms.size(); ++I) {
                if (I < Sources.size()) FSource = Sources[I];
                // Later trees build on earlier ones: an inherited node in a descendant's form
                // looks for a component that an ancestor's form has made.
                ReadRoot(*Forms[I], FRoot);
            }
            FRoot->SetReading(false);
            // This waits for the last tree because a property may name a component that stands
            // further down, or in a descendant's form.
            for (const TFixup& Fixup : FFixups)
                Resolve(Fixup);
            for (TComponent* Component : FLoaded) {
                // Loaded runs while the component is still marked as loading, and after the
                // fixups, so it can already use the references to other components of the form.
                Component->Loaded();
                Component->SetLoading(false);
            }
        } catch (EFilerError& E) {
            NameResource(E, FSource);
            Undo();
            throw;
        } catch (...) {
            Undo();
            throw;
        }
        WarnAboutMissingFields();
        // Comes last, so a root whose load failed is never registered, and forms that waited for
        // this root are given references to finished components.
        if (FGlobal) GlobalForms().AddRoot(FRoot);
    }

    // Puts the resource's name in front of a reading error's message, once.
    static void NameResource(EFilerError& E, std::string_view Source) {
        const std::string Prefix = Format("Form resource %s: ", {Source});
        // A message that begins with "Form resource " has its resource named already and stays as
        // it is. An empty Source, as for a bare text, adds nothing.
        if (!Source.empty() && E.Message().rfind("Form resource ", 0) != 0)
            E.SetMessage(Prefix + E.Message());
    }

    // Walks from Class up to its ancestors and then reverses the list. If TChild descends from
    // TBase and both have forms, it collects TChild, TBase and returns TBase, TChild. Classes
    // without a form are skipped, so the result may be empty. The Form pointers lead into the
    // resource map.
    static std::vector<TResource> FormChain(const TClassInfo* Class) {
        std::vector<TResource> Forms;
        for (const TClassInfo* C = Class; C != nullptr; C = C->Parent())
            if (const std::string* Form = FindFormResource(C->Name()))
                Forms.push_back(TResource{C->Name(), Form});
        std::reverse(Forms.begin(), Forms.end());
        return Forms;
    }

private:
    void Undo() {
        // What was there before (the root, inherited components) stays, no longer loading.
        std::set<TComponent*> Created(FCreated.begin(), FCreated.end());
        // Components made by this load are passed over, since the next loop deletes them.
        for (TComponent* Component : FLoaded)
            if (Created.count(Component) == 0) {
                Component->SetReading(false);
                Component->SetLoading(false);
            }
        // Newest first: a component made inside an inline frame is owned by that frame, so
        // deleting the frame before it would free it and leave a dead pointer for this loop.
        for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It)
            delete *It;
    }

    // A root class that publishes fields for some of its form's components but not for others
    // is probably missing entries in its Publish list: its code would find those fields nil.
    void WarnAboutMissingFields() const {
        // A root for which no field matched at all is taken to do without fields and gets no
        // warning; nor does one whose named components all found theirs.
        if (!WarnMissingFields || !FAnyField || FFieldless.empty()) return;
        std::string Names;
        for (const TFormObject* Node : FFieldless) {
            if (!Names.empty()) Names += ", ";
            Names += Format("%s (%s, line %d)", {Node->Name, Node->ClassName, Node->Line});
        }
        const std::string& First = FFieldless.front()->Name;
        const char* Class = FRoot->ClassName();
        Host::WarnOnce(
            std::string("form fields of ") + Class,
            Format("Warning: %s publishes no field for %s of its form, though it does for others; "
                   "add Vcl::Field(\"%s\", &%s::%s) and the like to its Publish list, or call "
                   "Vcl::SetMissingFieldWarnings(false) if they are left out on purpose",
                   {Class, Names, First, Class, First}));
    }
    static void CheckRootClass(TComponent* Root, const TFormObject& Form) {
        // The whole ancestry is accepted because an ancestor's form names the ancestor's class and
        // is read into the descendant's object.
        for (const TClassInfo* C = &Root->ClassType(); C != nullptr; C = C->Parent())
            if (AnsiSameText(C->Name(), Form.ClassName)) return;
        if (AnsiSameText(Root->ClassName(), Form.ClassName)) return;
        throw EFormReadError(Form.Line, Format("The form holds a %s, which is not a %s",
                                               {Form.ClassName, Root->ClassName()}));
    }

    // Runs Step; an error that is not the reader's own gets the line and what was being read.
    template <class F> void Guard(int32_t Line, const std::string& What, F&& Step) {
        // The first handler lets an EFormReadError through untouched, so with nested calls the
        // innermost line and name win. Another Exception, say from a property setter, is turned
        // into an EFormReadError here. Exceptions of other types pass unchanged.
        try {
            Step();
        } catch (const EFormReadError&) {
            throw;
        } catch (const Exception& E) {
            throw EFormReadError(Line, Format("Error reading %s: %s", {What, E.Message()}));
        }
    }

    // One form of Root (the form's root or an inline frame): its name, properties and objects.
    void ReadRoot(const TFormObject& Form, TComponent* Root) {
        CheckRootClass(Root, Form);
        // A frame keeps the name its inline node gave it; the name in the frame's own form is used
        // for messages only.
        if (!Form.Name.empty() && Root == FRoot)
            Guard(Form.Line, Form.Name, [&] { Root->SetName(Form.Name); });
        ReadProperties(Root, Root, Form.Name, Form.Properties);
        for (const TFormObject& Child : Form.Children)
            ReadChild(Child, Root, Root, Root);
    }

    // Makes a component that Owner will own, names it and stores it in the field of the same name,
    // if Owner's class publishes one. For a component inside a frame Owner is the frame, so the
    // fields looked at are the frame's. An unknown class is reported with its line in the text.
    TComponent* MakeComponent(const TFormObject& Node, TComponent* Owner) {
        const TClassInfo* Info = FindClass(Node.ClassName);
        if (Info == nullptr || Info->ComponentFactory() == nullptr)
            throw EClassNotFound(
                Format("Line %d: Class %s not found", {Node.Line, Node.ClassName}));
        TComponent* Component = nullptr;
        Guard(Node.Line, Node.ClassName, [&] { Component = Info->ComponentFactory()(Owner); });
        // Recorded at once, before the name or the field can fail, so that Undo finds the
        // component and deletes it.
        FCreated.push_back(Component);
        FLoaded.push_back(Component);
        Component->SetLoading(true);
        Component->SetReading(true);
        Guard(Node.Line, Node.Name, [&] { Component->SetName(Node.Name); });
        const TFieldInfo* Field = Owner->ClassType().FindField(Node.Name);
        // Set refuses a component whose type does not fit the field, and the load fails rather
        // than leave the field unset.
        if (Field != nullptr && !Field->Set(Owner, Component))
            throw EFormReadError(
                Node.Line, Format("%s is a %s, which field %s.%s cannot hold",
                                  {Node.Name, Node.ClassName, Owner->ClassName(), Field->Name}));
        // Only the root's own components count for the warning; those inside frames do not. A
        // component without a name cannot have a field and is left out.
        if (Owner == FRoot) {
            if (Field != nullptr)
                FAnyField = true;
            else if (!Node.Name.empty())
                FFieldless.push_back(&Node);
        }
        return Component;
    }

    // Makes nothing, but finds the component Owner already has by that name. It is not added to
    // FCreated, so if it was there before this load, Undo leaves it alive.
    TComponent* InheritedComponent(const TFormObject& Node, TComponent* Owner) {
        TComponent* Component = Owner->FindComponent(Node.Name);
        if (Component == nullptr)
            throw EFormReadError(Node.Line, Format("Ancestor for '%s' not found", {Node.Name}));
        // One made or found before in this reading (an ancestor's form, a frame's) is still
        // loading, and listed already.
        if (!Component->ComponentState().Contains(csLoading)) FLoaded.push_back(Component);
        Component->SetLoading(true);
        // Needed even for a component met earlier in this load, because ReadChild ended its
        // reading state when the earlier node was done.
        Component->SetReading(true);
        return Component;
    }

    // Puts Component at position Index among the children of its parent.
    static void MoveTo(TComponent* Component, TComponent* Owner, TComponent* Parent,
                       int32_t Index) {
        std::vector<TComponent*> Siblings = FormChildren(Owner, Parent);
        if (Siblings.empty()) return;
        // An index past the end means the last place: with three siblings, index 5 becomes min(5,
        // 2) = 2. The component then takes the owner-wide index of the sibling in that place, as
        // the order among siblings follows the owner's list.
        TComponent* Target = Siblings[std::min(static_cast<size_t>(Index), Siblings.size() - 1)];
        if (Target != Component) Component->SetComponentIndex(Target->ComponentIndex());
    }

    // Owner owns the component (the form's root, or the frame an inline object is inside);
    // Lookup is the root whose methods events bind to and whose components plain names are.
    void ReadChild(const TFormObject& Node, TComponent* Parent, TComponent* Owner,
                   TComponent* Lookup) {
        TComponent* Component = Node.Kind == TObjectKind::Inherited
                                    ? InheritedComponent(Node, Owner)
                                    : MakeComponent(Node, Owner);

        // An inherited component keeps the parent it has; a new one must get its parent before
        // MoveTo, which looks for it among that parent's children.
        if (Node.Kind != TObjectKind::Inherited)
            Guard(Node.Line, Node.Name, [&] { Component->SetParentComponent(Parent); });
        if (Node.Index >= 0) MoveTo(Component, Owner, Parent, Node.Index);
        // A frame reads its class's forms first; then the inline object, which belongs to the
        // form it sits on, changes the frame's components.
        TComponent* Inner = Owner;
        if (Node.Kind == TObjectKind::Inline) {
            // Objects written under an inline node belong to the frame, so they are looked up in
            // it, or made with it as owner.
            Inner = Component;
            // Stops a frame whose form holds, directly or through others, a frame of its own
            // class; reading that would never end.
            if (++FFrameDepth > MaxDepth)
                throw EFormReadError(Node.Line, "Frames are nested too deeply");
            // A reading error names the frame's resource: FSource stays on it then.
            const std::string_view Outer = FSource;
            for (const TResource& Form : FormChain(&Component->ClassType())) {
                FSource = Form.ClassName;
                // Held by pointer because a frame inside this one adds to the same vector: its
                // growth moves the pointers, while the tree that ReadRoot is walking stays where
                // it is.
                FFrameForms.push_back(std::make_unique<TFormObject>(ParseForm(*Form.Form)));
                FReader.SetRoot(Component);
                ReadRoot(*FFrameForms.back(), Component);
                FReader.SetRoot(FRoot);
            }
            FSource = Outer;
            --FFrameDepth;
        }
        // Lookup is still the outer root here, so events written on an inline node bind to the
        // form's methods, while those in the frame's own resource bind to the frame's.
        ReadProperties(Component, Lookup, Node.Name, Node.Properties);
        for (const TFormObject& Child : Node.Children)
            ReadChild(Child, Component, Inner, Lookup);
        // Reading ends per component, once its children are done; the loading state lasts until
        // Load has resolved the references.
        Component->SetReading(false);
    }

    void ReadProperties(TComponent* Holder, TComponent* Lookup, const std::string& Path,
                        const std::vector<TProperty>& Properties) {
        // FHolder and FLookup tell SetValue whom a reference found on the way belongs to, however
        // deep in nested objects or collections it turns up.
        TComponent* SavedHolder = FHolder;
        TComponent* SavedLookup = FLookup;
        FHolder = Holder;
        FLookup = Lookup;
        for (const TProperty& Property : Properties) {
            std::string What = Path.empty() ? Property.Name : Path + "." + Property.Name;
            Guard(Property.Line, What, [&] { ReadProperty(Holder, What, Property); });
        }
        FHolder = SavedHolder;
        FLookup = SavedLookup;
    }

    // Leaves FHolder and FLookup alone, unlike ReadProperties: an item is not a component, so a
    // reference inside it is noted under the component that holds the collection.
    void ReadItemProperties(TPersistent* Instance, const std::string& Path,
                            const std::vector<TProperty>& Properties) {
        for (const TProperty& Property : Properties) {
            std::string What = Path + "." + Property.Name;
            Guard(Property.Line, What, [&] { ReadProperty(Instance, What, Property); });
        }
    }

    // Follows a dotted name through nested objects to the property it names.
    // What is the full path of the property, for messages.
    void ReadProperty(TPersistent* Instance, const std::string& What, const TProperty& Property) {
        std::string_view Path = Property.Name;
        TPersistent* Target = Instance;
        size_t Dot;
        // For "Font.Style" the loop takes "Font", which must be an object property, moves Target
        // to that object and leaves "Style" in Path. A name without a dot skips the loop.
        while ((Dot = Path.find('.')) != std::string_view::npos) {
            std::string_view Segment = Path.substr(0, Dot);
            const TPropInfo* Nested = Target->ClassType().FindProperty(Segment);
            if (Nested == nullptr || Nested->Kind != TPropKind::Object)
                throw EFormReadError(Property.Line,
                                     Format("%s has no nested object %s",
                                            {Target->ClassName(), std::string(Segment)}));
            Target = Nested->GetObject(Target);
            if (Target == nullptr)
                throw EFormReadError(Property.Line,
                                     Format("Object %s is not there", {std::string(Segment)}));
            Path.remove_prefix(Dot + 1);
        }
        std::string Name(Path);
        // Published properties come first. A name not among them may still be one the object
        // defines itself: for "Lines.Strings" Target is the Lines object, and "Strings" goes to
        // the reader.
        if (const TPropInfo* Prop = Target->ClassType().FindProperty(Name)) {
            SetValue(Target, *Prop, What, Property.Value);
            return;
        }
        if (!FReader.ReadDefinedProperty(Target, Name, Property.Value))
            throw EFormReadError(Property.Line, Format("Property %s does not exist in %s",
                                                       {Name, Target->ClassName()}));
    }

    // Turns a named constant into its number through the property's own table. A property without
    // a table accepts no names.
    static int64_t OrdinalIdent(const TPropInfo& Prop, const TValue& Value) {
        if (Prop.Idents != nullptr)
            for (const TIdentMapEntry& Entry : *Prop.Idents)
                if (AnsiSameText(Entry.Name, Value.Text)) return Entry.Value;
        throw EFormReadError(Value.Line, Format("'%s' is not a valid value for property %s",
                                                {Value.Text, Prop.Name}));
    }

    static void SetOrdinal(TPersistent* Target, const TPropInfo& Prop, const TValue& Value,
                           int64_t V) {
        // Both bounds are allowed values: with 0 to 255, 255 is set and 256 is refused. Numbers
        // that came from a named constant are checked as well.
        if (V < Prop.MinValue || V > Prop.MaxValue)
            throw EFormReadError(
                Value.Line, Format("Value %d is out of range for property %s", {V, Prop.Name}));
        Prop.SetOrd(Target, V);
    }

    // Converts one value to the property's kind and sets it, or throws. References and events are
    // the exception: other than nil, they are only queued for Resolve.
    void SetValue(TPersistent* Target, const TPropInfo& Prop, const std::string& What,
                  const TValue& Value) {
        switch (Prop.Kind) {
        case TPropKind::Integer:
            if (Value.Kind == TValueKind::Integer)
                SetOrdinal(Target, Prop, Value, Value.Int);
            else if (Value.Kind == TValueKind::Ident)
                SetOrdinal(Target, Prop, Value, OrdinalIdent(Prop, Value));
            else
                WrongKind(Value, Prop.Name, "an integer");
            return;
        case TPropKind::Boolean:
            if (Value.Kind != TValueKind::Ident) WrongKind(Value, Prop.Name, "True or False");
            if (AnsiSameText(Value.Text, "True"))
                Prop.SetOrd(Target, 1);
            else if (AnsiSameText(Value.Text, "False"))
                Prop.SetOrd(Target, 0);
            else
                throw EFormReadError(Value.Line, Format("'%s' is not a valid value for property %s",
                                                        {Value.Text, Prop.Name}));
            return;
        case TPropKind::Double:
            if (Value.Kind == TValueKind::Float)
                Prop.SetFloat(Target, Value.Float);
            else if (Value.Kind == TValueKind::Integer)
                Prop.SetFloat(Target, static_cast<double>(Value.Int));
            else
                WrongKind(Value, Prop.Name, "a number");
            return;
        case TPropKind::String:
            if (Value.Kind != TValueKind::String) WrongKind(Value, Prop.Name, "a string");
            Prop.SetString(Target, AnsiFromWide(Value.Chars));
            return;
        case TPropKind::Enum: {
            if (Value.Kind != TValueKind::Ident) WrongKind(Value, Prop.Name, "an identifier");
            int32_t Ordinal = IndexOfName(Prop.Names, Value.Text);
            if (Ordinal < 0)
                throw EFormReadError(Value.Line, Format("'%s' is not a valid value for property %s",
                                                        {Value.Text, Prop.Name}));
            Prop.SetOrd(Target, Ordinal);
            return;
        }
        case TPropKind::Set: {
            if (Value.Kind != TValueKind::Set) WrongKind(Value, Prop.Name, "a set");
            // Each member sets the bit of its position: with names fsBold, fsItalic, fsUnderline,
            // the set [fsBold, fsUnderline] gives 1 + 4 = 5. An empty set gives 0, and a repeated
            // member changes nothing.
            int64_t Mask = 0;
            for (const std::string& Ident : Value.Idents) {
                int32_t Bit = IndexOfName(Prop.Names, Ident);
                // Members from position 32 on are refused like unknown names, so a mask never uses
                // more than the low 32 bits.
                if (Bit < 0 || Bit >= 32)
                    throw EFormReadError(
                        Value.Line, Format("'%s' is not a member of set %s", {Ident, Prop.Name}));
                Mask |= int64_t(1) << Bit;
            }
            Prop.SetOrd(Target, Mask);
            return;
        }
        case TPropKind::Component:
        case TPropKind::Event:
            if (Value.Kind != TValueKind::Ident)
                WrongKind(Value, Prop.Name,
                          Prop.Kind == TPropKind::Event ? "a method name" : "a component name");
            // Nil needs no lookup, so it is set at once, which also clears a reference or handler
            // that an ancestor's form or the constructor had set.
            if (IsNil(Value)) {
                if (Prop.Kind == TPropKind::Component)
                    Prop.SetComponent(Target, nullptr);
                else
                    Prop.SetMethod(Target, FLookup, NoMethod);
                return;
            }
            // The holder and the lookup root are saved with the fixup because both members will
            // have changed by the time Resolve runs.
            FFixups.push_back({FHolder, Target, &Prop, Value.Text, Value.Line, FLookup});
            return;
        // Nested properties arrive through dotted names, so the one value an object can take as a
        // whole is a collection. An object that is absent or of another type fails the cast and
        // ends in WrongKind.
        case TPropKind::Object: {
            TPersistent* Object = Prop.GetObject(Target);
            auto* Collection = dynamic_cast<TCollection*>(Object);
            if (Collection == nullptr || Value.Kind != TValueKind::Collection)
                WrongKind(Value, Prop.Name, Collection ? "a collection" : "nested properties");
            ReadCollection(Collection, What, Value);
            return;
        }
        }
    }

    // Each collection is read once: reading it again would free items that pending references
    // still point at. An item with an order index changes the item at that index (an inherited
    // form's collection); the others replace the items.
    void ReadCollection(TCollection* Collection, const std::string& What, const TValue& Value) {
        if (!FReadCollections.insert(Collection).second)
            throw EFormReadError(Value.Line, Format("Collection %s is given twice", {What}));
        // Brackets all changes to the items; both ways out below call EndUpdate, so an error does
        // not leave the collection in its updating state.
        Collection->BeginUpdate();
        try {
            bool Indexed = std::any_of(Value.Items.begin(), Value.Items.end(),
                                       [](const TItem& Item) { return Item.HasIndex; });
            // One indexed item is enough to keep the existing items; those without an index are
            // then added after them.
            if (!Indexed) Collection->Clear();
            for (const TItem& Item : Value.Items) {
                TCollectionItem* Target = nullptr;
                // With three items, index 1 changes the second, while index 5 lies past the end
                // and adds a fourth, which gets index 3.
                if (Item.HasIndex && Item.Index < Collection->Count())
                    Target = Collection->Items(static_cast<int32_t>(Item.Index));
                else
                    Target = Collection->Add();
                // The path uses the index the item really has, so messages read like
                // "Columns[3].Width".
                ReadItemProperties(Target, Format("%s[%d]", {What, Target->Index()}),
                                   Item.Properties);
            }
        } catch (...) {
            Collection->EndUpdate();
            throw;
        }
        Collection->EndUpdate();
    }

    // A plain name is a component of the lookup root (or the root itself); a dotted one a
    // component of another form, or of a frame of this one.
    TComponent* FindNamed(TComponent* Lookup, const std::string& Name, bool& Pending,
                          std::string& RootName, std::string& ComponentName) const {
        // Only the first dot splits the name: "Frame1.Edit1" gives root name "Frame1" and
        // component name "Edit1".
        size_t Dot = Name.find('.');
        if (Dot == std::string::npos) {
            // The lookup root goes before the form's root, so inside a frame's own resource a name
            // means the frame's component even when the form has one of the same name.
            if (AnsiSameText(Name, Lookup->Name())) return Lookup;
            if (TComponent* C = Lookup->FindComponent(Name)) return C;
            if (AnsiSameText(Name, FRoot->Name())) return FRoot;
            return FRoot->FindComponent(Name);
        }
        RootName = Name.substr(0, Dot);
        ComponentName = Name.substr(Dot + 1);
        // The form itself and its own components are tried before other forms, so a frame named
        // like another form hides that form.
        TComponent* Owner =
            AnsiSameText(RootName, FRoot->Name()) ? FRoot : FRoot->FindComponent(RootName);
        if (Owner == nullptr && Lookup != FRoot) Owner = Lookup->FindComponent(RootName);
        if (Owner == nullptr) Owner = FindGlobalComponent(RootName);
        if (Owner == nullptr) {
            // Set only when the first part of the name is unknown. If that part is found but the
            // component in it is not, the plain null makes Resolve fail at once instead of
            // waiting.
            Pending = true;
            return nullptr;
        }
        return Owner->FindComponent(ComponentName);
    }

    // Sets one noted reference or event. A component must exist and suit the property; a method
    // must be published by the lookup root's class and have the event's type. Failures carry the
    // line of the value.
    void Resolve(const TFixup& Fixup) {
        const TPropInfo& Prop = *Fixup.Prop;
        Guard(Fixup.Line, Prop.Name, [&] {
            if (Prop.Kind == TPropKind::Component) {
                bool Pending = false;
                std::string RootName, ComponentName;
                TComponent* Component =
                    FindNamed(Fixup.LookupRoot, Fixup.Name, Pending, RootName, ComponentName);
                // A form not read yet gets the reference when it is.
                if (Pending && FGlobal) {
                    // AddRoot sets the property when a root of that name has been read. Without
                    // FGlobal nothing may wait, and an unknown root falls through to the "not
                    // found" error.
                    GlobalForms().AddPending({Fixup.Holder, Fixup.Instance, Fixup.Prop,
                                              std::move(RootName), std::move(ComponentName)});
                    return;
                }
                if (Component == nullptr)
                    throw EFormReadError(Fixup.Line, Format("Component %s not found for %s",
                                                            {Fixup.Name, Prop.Name}));
                if (!Prop.SetComponent(Fixup.Instance, Component))
                    throw EFormReadError(Fixup.Line,
                                         Format("%s is a %s, which %s cannot refer to",
                                                {Fixup.Name, Component->ClassName(), Prop.Name}));
                return;
            }
            TComponent* MethodRoot = Fixup.LookupRoot;
            const TMethodInfo* Method = MethodRoot->ClassType().FindMethod(Fixup.Name);
            // With Ignore the event is left as it was, not cleared.
            if (Method == nullptr && FMissingMethod == TMissingMethod::Ignore) return;
            if (Method == nullptr)
                throw EFormReadError(Fixup.Line, Format("Method %s not found in %s",
                                                        {Fixup.Name, MethodRoot->ClassName()}));
            // Setting a method drops its static type, so this comparison is what keeps a handler
            // with other parameters from being called through the event.
            if (*Method->EventType != *Prop.EventType)
                throw EFormReadError(
                    Fixup.Line, Format("Method %s does not fit event %s", {Fixup.Name, Prop.Name}));
            Prop.SetMethod(Fixup.Instance, MethodRoot, *Method);
        });
    }

public:
    // The registered forms of Class and its ancestors, the farthest first.
    TComponent* FRoot;
    TReader FReader;
    bool FGlobal;
    std::string_view FSource;                   // the resource being read; empty for a bare text
    bool FAnyField = false;                     // a component of the root's form found its field
    std::vector<const TFormObject*> FFieldless; // the root's components that found none
    TMissingMethod FMissingMethod;
    TComponent* FHolder = nullptr;
    TComponent* FLookup = nullptr;
    int32_t FFrameDepth = 0;
    // What this load made, in order; Undo deletes these.
    std::vector<TComponent*> FCreated;
    // Everything that gets Loaded: the root, the components made and the inherited ones found,
    // each listed once so that Loaded is not called twice.
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;
    std::set<TCollection*> FReadCollections;
    std::vector<std::unique_ptr<TFormObject>> FFrameForms;
};

// Makes two spellings of a class name that differ only in case the same key.
struct TCaseBlindLess {
    bool operator()(const std::string& A, const std::string& B) const {
        return AnsiCompareText(A, B) < 0;
    }
};

std::map<std::string, std::string, TCaseBlindLess>& Resources() {
    static std::map<std::string, std::string, TCaseBlindLess> Forms;
    return Forms;
}

// Gives no resource names, so messages carry only the line and what was being read.
void LoadForms(TComponent* Root, const std::vector<const TFormObject*>& Forms, bool Global) {
    TFormLoader(Root, Global).Load(Forms);
}

void ReadForms(TComponent* Root, bool Global) {
    std::vector<TFormLoader::TResource> Chain = TFormLoader::FormChain(&Root->ClassType());
    // Checked before anything is parsed; one form anywhere in the ancestry is enough.
    if (Chain.empty()) throw EResNotFound(Format("Resource %s not found", {Root->ClassName()}));
    std::vector<TFormObject> Trees;
    std::vector<std::string_view> Sources;
    Trees.reserve(Chain.size());
    for (const TFormLoader::TResource& Form : Chain) {
        // All trees are parsed before the loader touches Root, so a syntax error in any of them
        // leaves Root as it was. The loader's own handler is not running yet, which is why the
        // resource is named here.
        try {
            Trees.push_back(ParseForm(*Form.Form));
        } catch (EFilerError& E) {
            TFormLoader::NameResource(E, Form.ClassName);
            throw;
        }
        Sources.push_back(Form.ClassName);
    }
    // The addresses are taken in a second pass, when Trees no longer grows and cannot move its
    // elements.
    std::vector<const TFormObject*> Forms;
    for (const TFormObject& Tree : Trees)
        Forms.push_back(&Tree);
    TFormLoader(Root, Global).Load(Forms, Sources);
}

} // namespace

// --- TReader: the values of defined properties ---

const TValue& TReader::NextValue() {
    if (FValue == nullptr) throw EReadError("No property value is being read");
    // Outside a list the property has a single value, and asking again returns the same one.
    // Inside a list each call takes the next element of the innermost open list.
    if (FLists.empty()) return *FValue;
    TOpenList& List = FLists.back();
    // A read past the last element is an error at the line where the list starts.
    if (List.Next >= List.List->Elements.size())
        throw EFormReadError(List.List->Line, Format("List of %s ended early", {*FSoughtName}));
    return List.List->Elements[List.Next++];
}

int32_t TReader::ReadInteger() {
    int64_t Value = ReadInt64();
    // Checked on the 64-bit value before narrowing: 3000000000 is reported as out of range instead
    // of turning into a negative number.
    if (Value < INT32_MIN || Value > INT32_MAX)
        throw EFormReadError(FValue->Line, Format("Value %d is out of range for property %s",
                                                  {Value, *FSoughtName}));
    return static_cast<int32_t>(Value);
}

int64_t TReader::ReadInt64() {
    const TValue& V = NextValue();
    if (V.Kind != TValueKind::Integer) WrongKind(V, *FSoughtName, "an integer");
    return V.Int;
}

bool TReader::ReadBoolean() {
    // True and False are identifiers in a form; the numbers 1 and 0 are not accepted.
    const TValue& V = NextValue();
    if (V.Kind == TValueKind::Ident && AnsiSameText(V.Text, "True")) return true;
    if (V.Kind == TValueKind::Ident && AnsiSameText(V.Text, "False")) return false;
    WrongKind(V, *FSoughtName, "True or False");
}

double TReader::ReadFloat() {
    const TValue& V = NextValue();
    if (V.Kind == TValueKind::Float) return V.Float;
    // Lets whole numbers stand in a place for floats, as SetValue does for published properties.
    if (V.Kind == TValueKind::Integer) return static_cast<double>(V.Int);
    WrongKind(V, *FSoughtName, "a number");
}

std::string TReader::ReadString() {
    const TValue& V = NextValue();
    if (V.Kind != TValueKind::String) WrongKind(V, *FSoughtName, "a string");
    return AnsiFromWide(V.Chars);
}

std::string TReader::ReadIdent() {
    const TValue& V = NextValue();
    if (V.Kind != TValueKind::Ident) WrongKind(V, *FSoughtName, "an identifier");
    return V.Text;
}

void TReader::ReadListBegin() {
    // For a list within a list this takes the inner list as an element of the outer one, so after
    // ReadListEnd the outer list goes on with the element behind it.
    const TValue& V = NextValue();
    if (V.Kind != TValueKind::List) WrongKind(V, *FSoughtName, "a list ( ... )");
    FLists.push_back({&V, 0});
}

bool TReader::EndOfList() const {
    // Also true when no list is open, so a loop that runs until the end of the list stops instead
    // of reading on.
    return FLists.empty() || FLists.back().Next >= FLists.back().List->Elements.size();
}

void TReader::ReadListEnd() {
    if (FLists.empty()) throw EReadError("No list is being read");
    // Unread elements are an error, so a reader that expects two values refuses a list of three
    // instead of dropping one.
    if (!EndOfList())
        throw EFormReadError(FLists.back().List->Line,
                             Format("List of %s has more values than expected", {*FSoughtName}));
    FLists.pop_back();
}

void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool) {
    // An object declares all its defined properties in turn; this lets through the first one with
    // the sought name and ignores the rest. The writer's arguments play no part in reading.
    if (FFound || FSoughtName == nullptr || !AnsiSameText(Name, *FSoughtName)) return;
    // Set before the checks: the property exists even if it cannot be read, so the error is about
    // reading and not about an unknown name.
    FFound = true;
    if (!ReadData) throw EFormReadError(FValue->Line, Format("Property %s cannot be read", {Name}));
    ReadData(this);
    // Ends a list that ReadData opened and left open, with the same check for unread values.
    if (!FLists.empty()) ReadListEnd();
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
    if (FFound || FSoughtName == nullptr || !AnsiSameText(Name, *FSoughtName)) return;
    FFound = true;
    if (FValue->Kind != TValueKind::Binary) WrongKind(*FValue, Name, "binary data { ... }");
    if (!ReadData) throw EFormReadError(FValue->Line, Format("Property %s cannot be read", {Name}));
    // The stream takes its size as a 32-bit number, so the length is checked before the cast
    // below.
    if (FValue->Bytes.size() > INT32_MAX)
        throw EFormReadError(FValue->Line, Format("Binary data of %s is too large", {Name}));
    // The stream only reads; the bytes stay the tree's.
    TPointerStream Stream(const_cast<uint8_t*>(FValue->Bytes.data()),
                          static_cast<int32_t>(FValue->Bytes.size()));
    ReadData(&Stream);
}

bool TReader::ReadDefinedProperty(TPersistent* Instance, const std::string& Name,
                                  const TValue& Value) {
    // The name and the value are kept as pointers to the caller's objects, which is enough because
    // they are used only during this call.
    FSoughtName = &Name;
    FValue = &Value;
    FFound = false;
    FLists.clear();
    // Clears the pointers on every way out, exceptions included, so a later read finds none that
    // have gone stale and gets an EReadError instead.
    struct TReset {
        TReader* R;
        ~TReset() {
            R->FSoughtName = nullptr;
            R->FValue = nullptr;
            R->FLists.clear();
        }
    } Reset{this};
    DefinePropertiesOf(Instance, this);
    // False tells ReadProperty that the object declared no property of that name.
    return FFound;
}

// --- entry points ---

void SetMissingFieldWarnings(bool Enabled) {
    WarnMissingFields = Enabled;
}

// The first registration of a class name stays: a second one, even in other letter case, changes
// nothing and returns false.
bool RegisterFormResource(std::string_view ClassName, std::string_view Form) {
    return Resources().emplace(std::string(ClassName), std::string(Form)).second;
}

const std::string* FindFormResource(std::string_view ClassName) {
    auto& Forms = Resources();
    auto It = Forms.find(std::string(ClassName));
    // The pointer stays good while more forms are registered, as a map does not move its entries.
    return It != Forms.end() ? &It->second : nullptr;
}

// The data itself decides between the binary and the text format, so callers need not know which
// one they hold.
TFormObject ParseForm(std::string_view Form) {
    return FormBinary::IsBinary(Form) ? FormBinary::Parse(Form) : FormText::Parse(Form);
}

std::string PrintForm(const TFormObject& Root, TFormFormat Format) {
    return Format == TFormFormat::Binary ? FormBinary::Print(Root) : FormText::Print(Root);
}

void ReadComponentRes(TComponent* Root) {
    // True registers the root by name when it is read, and lets references to forms not read yet
    // wait for them.
    ReadForms(Root, true);
}

void ReadAncestorRes(TComponent* Root) {
    // False keeps the root out of the global list and makes a reference to an unknown form an
    // error.
    ReadForms(Root, false);
}

void ReadComponentText(std::string_view Form, TComponent* Root, TMissingMethod Missing) {
    if (Root == nullptr) throw EReadError("No component to read the form into");
    // Parsed before the loader exists, so malformed text leaves Root untouched. The tree must
    // outlive Load, which works on pointers into it.
    TFormObject Tree = ParseForm(Form);
    TFormLoader(Root, true, Missing).Load({&Tree});
}

void ReadComponentStream(TStream* Stream, TComponent* Root) {
    // Takes what lies between the current position and the end: size 100 at position 40 gives 60
    // bytes. A position past the end counts as nothing left.
    int32_t Count = std::max(Stream->Size() - Stream->Position(), 0);
    std::string Form(static_cast<size_t>(Count), '\0');
    Stream->ReadBuffer(Form.data(), Count);
    ReadComponentText(Form, Root);
}

TComponent* CreateComponentFromText(std::string_view Form, TComponent* Owner) {
    TFormObject Tree = ParseForm(Form);
    const TClassInfo* Info = FindClass(Tree.ClassName);
    if (Info == nullptr || Info->ComponentFactory() == nullptr)
        throw EClassNotFound(Format("Line %d: Class %s not found", {Tree.Line, Tree.ClassName}));
    // The loader did not make this root, so its Undo does not delete it; the unique_ptr does when
    // the load throws. After release, the caller and Owner deal with it as with any other
    // component.
    std::unique_ptr<TComponent> Root(Info->ComponentFactory()(Owner));
    LoadForms(Root.get(), {&Tree}, true);
    return Root.release();
}

TComponent* FindGlobalComponent(std::string_view Name) {
    return GlobalForms().Find(Name);
}

std::vector<TComponent*> FormChildren(TComponent* Owner, TComponent* Component) {
    // Builds the whole map to answer for one parent. A caller that goes through many parents does
    // better to call FormChildrenByParent once.
    auto ByParent = FormChildrenByParent(Owner);
    auto It = ByParent.find(Component);
    return It != ByParent.end() ? std::move(It->second) : std::vector<TComponent*>{};
}

// Groups the components that Owner owns by parent, each group in the owner's order, on which
// MoveTo relies.
std::unordered_map<const TComponent*, std::vector<TComponent*>>
FormChildrenByParent(TComponent* Owner) {
    std::unordered_map<const TComponent*, std::vector<TComponent*>> ByParent;
    for (int32_t I = 0; I < Owner->ComponentCount(); ++I) {
        TComponent* Child = Owner->Components(I);
        TComponent* Parent = Child->GetParentComponent();
        // A component without a parent counts as a child of Owner itself, and one that names
        // itself as its parent is left out.
        if (Parent != Child) ByParent[Parent != nullptr ? Parent : Owner].push_back(Child);
    }
    return ByParent;
}

} // namespace Vcl
