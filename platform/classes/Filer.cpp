/*
 * Turns a parsed description tree into live components and back into text. Reading parses the
 * whole text first, then one Reader walks the tree depth first: it creates each child, names it,
 * gives it its parent and root field, and applies its properties before going on to that child's
 * children. Published type information drives both directions, so a property's Kind decides which
 * values are accepted and how they are written. If the walk throws, Reader takes back its
 * creations and field bindings before the exception goes on; property values already set on the
 * root stay.
 */
#include "classes/Filer.h"

#include "classes/DfmTree.h"
#include "classes/Resources.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <cctype>
#include <climits>

namespace chsl::classes {

namespace {

// ---------------------------------------------------------------- reading

[[noreturn]] void ReadFail(int line, const AnsiString& path, const AnsiString& what) {
    // Does not return, so functions with a result can end in a failure call without a return
    // statement.
    throw EReadError(DfmErrorText(line, path, what));
}

// Decided by published properties alone: a class that declares or inherits Left counts as a
// control, and its position is then an ordinary property.
bool IsControl(const TComponent& c) {
    return c.ClassInfo().FindProp("Left") != nullptr;
}

// Serves a single Read: the lists below are filled during the walk and not emptied afterwards, so
// a second tree needs a new Reader.
class Reader {
public:
    explicit Reader(TComponent& root) : FRoot(root) {}

    void Read(const TDfmObject& tree) {
        try {
            ReadRootHeader(tree);
            ReadBody(FRoot, tree);
        } catch (...) {
            // Runs while the lists still hold exactly what was done up to the failure; the
            // original exception then continues.
            Undo();
            throw;
        }
        // Two passes: when the first Loaded() runs, no component of this read is still marked as
        // loading, so one may use another. The order is that of the description, the root first.
        for (TComponent* c : FLoading)
            c->SetLoading(false);
        for (TComponent* c : FLoading)
            c->Loaded();
    }

private:
    void ReadRootHeader(const TDfmObject& tree) {
        // Checked before anything is touched, so a description of another class leaves the root's
        // name and properties as they were.
        if (CompareTextCI(tree.className, FRoot.ClassName()) != 0)
            ReadFail(tree.line, tree.name,
                     Format("Description of %s cannot be read into %s",
                            {tree.className, FRoot.ClassName()}));
        StartLoading(FRoot);
        // A name the root already has wins over the one in the description.
        if (FRoot.Name().empty() && !tree.name.empty()) FRoot.SetName(UniqueRootName(tree.name));
    }

    // Two windows built from one description may share an owner: the second gets "Name_1".
    AnsiString UniqueRootName(const AnsiString& name) const {
        TComponent* owner = FRoot.Owner();
        if (!owner || !owner->FindComponent(name)) return name;
        // With "Main" and "Main_1" taken, i = 1 is refused and i = 2 gives "Main_2".
        for (int i = 1;; ++i) {
            AnsiString candidate = name + "_" + std::to_string(i);
            if (!owner->FindComponent(candidate)) return candidate;
        }
    }

    // The flag and the list go together: Read clears the flag and calls Loaded() only for
    // components listed here.
    void StartLoading(TComponent& c) {
        c.SetLoading(true);
        FLoading.push_back(&c);
    }

    void ReadBody(TComponent& c, const TDfmObject& o) {
        // Own properties come before children, so a child is created under a parent whose
        // properties are already set.
        for (const auto& p : o.properties)
            ApplyProperty(c, o.name, p);
        for (const auto& child : o.children)
            ReadChild(c, child);
    }

    void ReadChild(TComponent& parent, const TDfmObject& o) {
        const TClassInfo* cls = FindClass(o.className);
        // A class that is registered but has no Create function is reported like an unknown one.
        if (!cls || !cls->Create)
            throw EClassNotFound(
                DfmErrorText(o.line, o.name, Format(SysMsg::ClassNotFound, {o.className})));
        // The owner is the root at every depth; nesting is expressed only by the parent set below.
        TComponent* c = cls->Create(&FRoot);
        // Recorded before any step that can throw, so that Undo also deletes a component whose
        // name or properties are refused.
        FCreated.push_back(c);
        StartLoading(*c);
        Guarded(o.line, o.name + ".Name", [&] { c->SetName(o.name); });
        c->SetParentComponent(&parent);
        BindField(*c, o);
        ReadBody(*c, o);
    }

    void BindField(TComponent& c, const TDfmObject& o) {
        const TFieldInfo* field = FRoot.ClassInfo().FindField(o.name);
        // A child without a matching published field is normal and simply stays unbound.
        if (!field) return;
        if (!field->Bind(FRoot, &c))
            ReadFail(o.line, o.name, Format("Field %s is not of class %s", {o.name, o.className}));
        // Added only after Bind succeeded, so Undo resets just the fields this read has set.
        FBound.push_back(field);
    }

    // Runs f and gives its errors a place: filer and parser errors pass unchanged, while any other
    // Exception, such as one thrown by a property setter, becomes an EReadError with line and
    // path.
    template <class F> void Guarded(int line, const AnsiString& path, F&& f) {
        try {
            f();
        } catch (const EFilerError&) {
            throw;
        } catch (const EParserError&) {
            throw;
        } catch (const Exception& e) {
            ReadFail(line, path, e.Message());
        }
    }

    void ApplyProperty(TComponent& c, const AnsiString& objName, const TDfmProperty& p) {
        const AnsiString fullPath = objName + "." + p.path;
        Guarded(p.line, fullPath, [&] { ApplyPath(c, c, p, fullPath); });
    }

    // Walks "Font.Height" or "Items.Strings" down to the property it names.
    void ApplyPath(TComponent& c, TPersistent& target, const TDfmProperty& p,
                   const AnsiString& fullPath) {
        // For "Font.Height" the first round finds Font, leaves "Height" in rest and moves obj to
        // the font object; the second finds no dot and applies the value there. For
        // "Items.Strings" the first round ends in ApplyStrings.
        TPersistent* obj = &target;
        std::string_view rest = p.path;
        for (;;) {
            const size_t dot = rest.find('.');
            const std::string_view name = rest.substr(0, dot);
            const TPropInfo* prop = obj->ClassInfo().FindProp(name);
            if (!prop) {
                // Tried only for an undotted name on the component itself, and only after the
                // published properties, which therefore take precedence.
                if (obj == &c && dot == std::string_view::npos && ApplyDesignInfo(c, name, p.value))
                    return;
                ReadFail(p.line, fullPath, Format("Property %s does not exist", {name}));
            }
            if (dot == std::string_view::npos) return ApplyValue(c, *obj, *prop, p.value, fullPath);
            rest = rest.substr(dot + 1);
            if (prop->Kind == TTypeKind::Strings) {
                if (!SameTextCI(rest, "Strings"))
                    ReadFail(p.line, fullPath, Format("Property %s does not exist", {rest}));
                return ApplyStrings(*prop->GetStrings(*obj), p.value, fullPath);
            }
            // Only an object property that currently holds an object can be entered; a null one is
            // reported like a missing property.
            if (prop->Kind != TTypeKind::Class || !prop->GetObj(*obj))
                ReadFail(p.line, fullPath, Format("Property %s does not exist", {rest}));
            obj = prop->GetObj(*obj);
        }
    }

    // A non-visual component's designer position, stored as Left and Top.
    static bool ApplyDesignInfo(TComponent& c, std::string_view name, const TDfmValue& v) {
        // False means "not mine", and the caller then reports the property as unknown; this covers
        // a position that is not an integer too.
        if (IsControl(c) || v.kind != TDfmValue::Integer) return false;
        const bool left = SameTextCI(name, "Left");
        if (!left && !SameTextCI(name, "Top")) return false;
        // Tested before the cast, which would otherwise change the number silently. Guarded adds
        // the line and path to this error.
        if (v.integer < INT_MIN || v.integer > INT_MAX) throw EConvertError("Value out of range");
        const int value = static_cast<int>(v.integer);
        left ? c.SetDesignLeft(value) : c.SetDesignTop(value);
        return true;
    }

    [[noreturn]] static void BadValue(const TDfmValue& v, const AnsiString& path) {
        ReadFail(v.line, path, "Invalid property value");
    }

    // Handles the last name of a path. Each kind accepts only its own form of value, and whatever
    // does not fit ends in BadValue.
    void ApplyValue(TComponent& c, TPersistent& obj, const TPropInfo& prop, const TDfmValue& v,
                    const AnsiString& path) {
        switch (prop.Kind) {
        case TTypeKind::Integer:
            return prop.SetOrd(obj, IntegerValue(prop, v, path));
        case TTypeKind::Boolean:
            return prop.SetOrd(obj, BooleanValue(v, path));
        case TTypeKind::Enumeration:
            return prop.SetOrd(obj, EnumValue(*prop.Enum, v, path));
        case TTypeKind::Set:
            return prop.SetOrd(obj, SetValue(*prop.Enum, v, path));
        case TTypeKind::String:
            if (v.kind != TDfmValue::String) BadValue(v, path);
            return prop.SetStr(obj, v.text);
        case TTypeKind::Method:
            return BindMethod(c, obj, prop, v, path);
        case TTypeKind::Class:
        // Neither kind takes a value directly: objects are set through their properties, string
        // lists through "Strings".
        case TTypeKind::Strings:
            BadValue(v, path);
        }
    }

    static int64_t IntegerValue(const TPropInfo& prop, const TDfmValue& v, const AnsiString& path) {
        if (v.kind == TDfmValue::Integer) return v.integer;
        // A property with an ident map also accepts a named constant in place of the number.
        if (v.kind == TDfmValue::Ident && prop.Idents)
            if (auto value = prop.Idents->Find(v.text)) return *value;
        BadValue(v, path);
    }

    // Only the two words count, in any case; the numbers 1 and 0 are refused.
    static int64_t BooleanValue(const TDfmValue& v, const AnsiString& path) {
        if (v.kind == TDfmValue::Ident) {
            if (CompareTextCI(v.text, "True") == 0) return 1;
            if (CompareTextCI(v.text, "False") == 0) return 0;
        }
        BadValue(v, path);
    }

    static int64_t EnumValue(const TEnumInfo& e, const TDfmValue& v, const AnsiString& path) {
        if (v.kind != TDfmValue::Ident) BadValue(v, path);
        const int i = e.IndexOf(v.text);
        if (i < 0) ReadFail(v.line, path, Format("Unknown value %s of %s", {v.text, e.TypeName}));
        // The ordinal is the position in Names: the third name gives 2.
        return i;
    }

    static int64_t SetValue(const TEnumInfo& e, const TDfmValue& v, const AnsiString& path) {
        if (v.kind != TDfmValue::Set) BadValue(v, path);
        int64_t bits = 0;
        for (const auto& name : v.idents) {
            const int i = e.IndexOf(name);
            if (i < 0) ReadFail(v.line, path, Format("Unknown value %s of %s", {name, e.TypeName}));
            // The bit number is the name's position, so the first and third names give 1 | 4 = 5.
            // A repeated name changes nothing, and an empty set gives 0.
            bits |= int64_t{1} << i;
        }
        return bits;
    }

    static void ApplyStrings(TStrings& list, const TDfmValue& v, const AnsiString& path) {
        if (v.kind != TDfmValue::List) BadValue(v, path);
        // Collected first and handed over at once, so a wrong item leaves the list as it was.
        std::vector<AnsiString> texts;
        texts.reserve(v.items.size());
        for (const auto& item : v.items) {
            if (item.kind != TDfmValue::String) BadValue(item, path);
            texts.push_back(item.text);
        }
        list.SetTexts(texts);
    }

    // Events are bound only to published methods of the root, and only when the shapes match.
    void BindMethod(TComponent&, TPersistent& obj, const TPropInfo& prop, const TDfmValue& v,
                    const AnsiString& path) {
        if (v.kind != TDfmValue::Ident) BadValue(v, path);
        const TMethodInfo* m = FRoot.ClassInfo().FindMethod(v.text);
        if (!m)
            ReadFail(v.line, path,
                     Format("Method %s not found in %s", {v.text, FRoot.ClassName()}));
        if (m->Shape != *prop.Shape)
            ReadFail(v.line, path,
                     Format("Method %s is not compatible with %s", {v.text, prop.Name}));
        // The handler's object is the root, whichever component or sub-object has the event.
        prop.SetMethod(obj, &FRoot, *m);
    }

    // A failed read leaves no component it created and no field pointing at one.
    void Undo() {
        // Fields are cleared before the components go, so none is left pointing at a deleted one.
        for (const TFieldInfo* f : FBound)
            f->Bind(FRoot, nullptr);
        // Newest first: a parent is created before its children, so this deletes the children
        // before it.
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
            delete *it;
        // The root belongs to the caller and is not deleted; it only leaves the loading state.
        FRoot.SetLoading(false);
    }

    TComponent& FRoot;
    std::vector<TComponent*> FCreated;
    std::vector<TComponent*> FLoading;
    std::vector<const TFieldInfo*> FBound;
};

// ---------------------------------------------------------------- writing

TDfmValue Ident(const AnsiString& s) {
    TDfmValue v;
    v.kind = TDfmValue::Ident;
    v.text = s;
    return v;
}

void WriteProps(const TPersistent& obj, const AnsiString& prefix, std::vector<TDfmProperty>& out);

// Appends at most one entry for a simple property, or several for an object. Values equal to a
// declared default are skipped; without a declared default an ordinal is always written.
void WriteProp(const TPersistent& obj, const TPropInfo& p, const AnsiString& path,
               std::vector<TDfmProperty>& out) {
    TDfmValue v;
    switch (p.Kind) {
    case TTypeKind::Integer: {
        const int64_t n = p.GetOrd(obj);
        if (p.Default && *p.Default == n) return;
        const char* name = p.Idents ? p.Idents->NameOf(n) : nullptr;
        if (name)
            v = Ident(name);
        else
            v.integer = n;
        break;
    }
    case TTypeKind::Boolean: {
        const int64_t n = p.GetOrd(obj);
        if (p.Default && *p.Default == n) return;
        v = Ident(n ? "True" : "False");
        break;
    }
    case TTypeKind::Enumeration: {
        const int64_t n = p.GetOrd(obj);
        if (p.Default && *p.Default == n) return;
        v = Ident(n >= 0 && n < static_cast<int64_t>(p.Enum->Names.size())
                      ? p.Enum->Names[static_cast<size_t>(n)]
                      : std::to_string(n));
        break;
    }
    case TTypeKind::Set: {
        v.kind = TDfmValue::Set;
        const int64_t bits = p.GetOrd(obj);
        // The reverse of SetValue: 5 yields the first and third names. Sets are not compared with
        // a default, so an empty one is written as well.
        for (size_t i = 0; i < p.Enum->Names.size(); ++i)
            if ((bits >> i) & 1) v.idents.push_back(p.Enum->Names[i]);
        break;
    }
    case TTypeKind::String:
        v.kind = TDfmValue::String;
        v.text = p.GetStr(obj);
        if (v.text.empty()) return;
        break;
    case TTypeKind::Method:
        v = Ident(p.GetMethodName(obj));
        if (v.text.empty()) return;
        break;
    case TTypeKind::Class:
        // Flattens the object into the same list with a dotted prefix, the form that ApplyPath
        // walks down again.
        if (const TPersistent* sub = p.GetObj(obj)) WriteProps(*sub, path + ".", out);
        return;
    case TTypeKind::Strings: {
        const TStrings* list = p.GetStrings(obj);
        if (!list || list->Count() == 0) return;
        v.kind = TDfmValue::List;
        for (int i = 0; i < list->Count(); ++i) {
            TDfmValue s;
            s.kind = TDfmValue::String;
            s.text = list->Strings(i);
            v.items.push_back(std::move(s));
        }
        // The suffix is required on reading, where a list named without it is refused.
        out.push_back({path + ".Strings", std::move(v), 0});
        return;
    }
    }
    out.push_back({path, std::move(v), 0});
}

void WriteProps(const TPersistent& obj, const AnsiString& prefix, std::vector<TDfmProperty>& out) {
    for (const TPropInfo* p : obj.ClassInfo().AllProps()) {
        // With a prefix, the Name of a sub-object is an ordinary property and is written.
        if (p->Name == "Name" && prefix.empty()) continue; // stored in the object's header
        WriteProp(obj, *p, prefix + p->Name, out);
    }
}

TDfmObject WriteObject(const TComponent& c) {
    TDfmObject o;
    o.name = c.Name();
    o.className = c.ClassName();
    WriteProps(c, "", o.properties);
    // The counterpart of ApplyDesignInfo: these two are not published here, so WriteProps cannot
    // have written them.
    if (!IsControl(c)) {
        TDfmValue left, top;
        left.integer = c.DesignLeft();
        top.integer = c.DesignTop();
        o.properties.push_back({"Left", left, 0});
        o.properties.push_back({"Top", top, 0});
    }
    return o;
}

} // namespace

void ReadComponent(TComponent& root, std::string_view text) {
    // Parsing finishes before the root is touched, so a syntax error leaves it unchanged.
    const TDfmObject tree = ParseDfm(text);
    Reader(root).Read(tree);
}

void ReadComponentResource(TComponent& root) {
    AnsiString name = root.ClassName();
    // toupper needs a value in the range of unsigned char; a plain char may be negative.
    for (char& ch : name)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ReadComponent(root, FindResource(name));
}

TComponent* ReadNewComponent(std::string_view text, TComponent* owner) {
    // Parsed here rather than through ReadComponent because the class to create is known only from
    // the tree.
    const TDfmObject tree = ParseDfm(text);
    const TClassInfo* cls = FindClass(tree.className);
    if (!cls || !cls->Create)
        throw EClassNotFound(
            DfmErrorText(tree.line, tree.name, Format(SysMsg::ClassNotFound, {tree.className})));
    TComponent* c = cls->Create(owner);
    try {
        Reader(*c).Read(tree);
    } catch (...) {
        // Reader has already removed the children it created but leaves its root to the caller, so
        // c is deleted here.
        delete c;
        throw;
    }
    return c;
}

AnsiString WriteComponent(const TComponent& root) {
    TDfmObject tree = WriteObject(root);
    for (int i = 0; i < root.ComponentCount(); ++i) {
        const TComponent* c = root.Components(i);
        // Components without a name are left out of the description.
        if (!c->Name().empty()) tree.children.push_back(WriteObject(*c));
    }
    return PrintDfm(tree);
}

} // namespace chsl::classes
