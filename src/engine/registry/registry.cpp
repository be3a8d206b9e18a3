/*
 * Finds, casts, reads, writes and copies instances held as void* by means of class and enumeration
 * descriptions. Registry owns the ClassInfo objects and indexes them by name and by C++ type; a
 * ClassInfo stores a base as a type index plus an upcast and asks the registry for its description
 * at each call. Walks through the bases are recursive and move the instance pointer along, so that
 * it fits the class that described the field or operation. The functions in detail start from a
 * type index, find the class or enumeration table and hand over to it, so registration has to come
 * before the data.
 */
#include "engine/registry/registry.h"

#include <charconv>

#include "engine/content/resource_path.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace engine {

ClassInfo::ClassInfo(Registry& registry, std::string name, std::type_index type)
    : _registry(registry), _name(std::move(name)), _type(type) {}

// Depth-first walk up the bases by name. Bases are resolved at call time, so a base may be
// registered after the class that derives from it; until then it is skipped and its name does not
// match.
bool ClassInfo::IsA(std::string_view className) const {
    if (_name == className) return true;
    for (const auto& link : _bases)
        if (const ClassInfo* base = _registry.FindClass(link.type); base && base->IsA(className)) return true;
    return false;
}

// Applies one upcast per link on the way up, because with several bases the subobject may lie at
// another address than the whole. With `test` set, `self` is null and no upcast runs.
void* ClassInfo::CastTo(std::type_index ancestor, void* self, bool test) const {
    // In test mode any non-null answer means "is one"; the pointer itself is meaningless.
    static char marker;
    if (ancestor == _type) return test ? &marker : self;
    for (const auto& link : _bases) {
        void* up = test ? nullptr : link.upcast(self);
        // The link's own type is compared before its class is looked up, so a direct base is
        // reached even when it is not registered itself. IsComponent relies on this for the
        // Component link that Class<T> adds.
        if (link.type == ancestor) return test ? &marker : up;
        if (const ClassInfo* base = _registry.FindClass(link.type))
            if (void* found = base->CastTo(ancestor, up, test)) return found;
    }
    return nullptr;
}

std::unique_ptr<Component> ClassInfo::CreateComponent() const {
    // Both conditions are tested before the factory runs, so no instance is made that could not be
    // handed over as a Component.
    if (!_create || !IsComponent()) return nullptr;
    void* made = _create();
    return std::unique_ptr<Component>(static_cast<Component*>(CastTo(typeid(Component), made)));
}

// A null `self` asks for the description only, and the address is then null too. Own fields are
// tried first, so a field hides one of the same name in a base.
std::optional<ClassInfo::FieldRef> ClassInfo::FindField(std::string_view name, void* self) const {
    for (const auto& field : _fields)
        if (field.name == name) return FieldRef{&field, self ? field.In(self) : nullptr};
    // The address must be worked out from the base's own pointer, since the field's accessor casts
    // the void* straight back to the class that described it.
    for (const auto& link : _bases)
        if (const ClassInfo* base = _registry.FindClass(link.type))
            if (auto found = base->FindField(name, self ? link.upcast(self) : nullptr)) return found;
    return std::nullopt;
}

// The `self` in the answer points at the class that described the operation, which may be a base.
// Callers must pass that pointer to the operation, not the one they came with.
std::optional<ClassInfo::OperationRef> ClassInfo::FindOperation(std::string_view name, void* self) const {
    for (const auto& operation : _operations)
        if (operation.name == name) return OperationRef{&operation, self};
    for (const auto& link : _bases)
        if (const ClassInfo* base = _registry.FindClass(link.type))
            if (auto found = base->FindOperation(name, self ? link.upcast(self) : nullptr)) return found;
    return std::nullopt;
}

// Needs a real instance: unlike FindField, this has no branch for null and works out an address
// for each field.
void ClassInfo::ForEachField(void* self, const std::function<void(const FieldInfo&, void*)>& visit) const {
    for (const auto& link : _bases)
        if (const ClassInfo* base = _registry.FindClass(link.type)) base->ForEachField(link.upcast(self), visit);
    for (const auto& field : _fields)
        visit(field, field.In(self));
}

// Goes by the members in the file, not by the described fields, so an absent field is never
// touched. `self` must point at this class's own type.
void ClassInfo::ReadFields(FieldReader& in, void* self) const {
    for (const std::string& member : in.BeginMap()) {
        if (member == "$type") continue;
        auto field = FindField(member, self);
        in.Enter(member);
        // Entering the member first makes the failure belong to that member. The next line
        // dereferences `field`, so this relies on Fail not returning.
        if (!field) in.Fail(fmt::format("{} has no such field", _name));
        field->field->type->Read(in, field->address);
        in.Leave();
    }
}

// The const_cast is there because upcasts and field accessors take a plain void*; the address is
// only passed on to the type's Write.
void ClassInfo::WriteFields(FieldWriter& out, const void* self) const {
    ForEachField(const_cast<void*>(self), [&](const FieldInfo& field, void* address) {
        out.Key(field.name);
        field.type->Write(out, address);
    });
}

// Walks both instances in step, bases first, and both must be of this class's own type. Only
// described fields are copied, through their type's Copy so that the context takes part.
void ClassInfo::CopyFields(const void* from, void* to, CopyContext& context) const {
    for (const auto& link : _bases)
        if (const ClassInfo* base = _registry.FindClass(link.type))
            base->CopyFields(link.upcast(const_cast<void*>(from)), link.upcast(to), context);
    for (const auto& field : _fields)
        field.type->Copy(field.In(const_cast<void*>(from)), field.In(to), context);
}

// Both checks come before the first change, so a refused class leaves the registry as it was.
void Registry::Add(std::unique_ptr<ClassInfo> type) {
    if (_byName.contains(type->Name())) throw std::logic_error("Class registered twice: " + type->Name());
    if (_byType.contains(type->Type())) throw std::logic_error("Type registered twice under " + type->Name());
    ClassInfo* raw = type.get();
    _classes.push_back(std::move(type));
    // The key is a view into the name held by the ClassInfo. It stays valid when _classes grows,
    // because the vector moves the unique_ptrs and not the objects they own.
    _byName.emplace(raw->Name(), raw);
    _byType.emplace(raw->Type(), raw);
}

void Registry::AddEnum(std::type_index type, EnumTable table) {
    if (_enums.contains(type)) throw std::logic_error("Enumeration registered twice: " + table.name);
    _enums.emplace(type, std::move(table));
}

const ClassInfo* Registry::FindClass(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

void Registry::ForEachClass(const std::function<void(const ClassInfo&)>& visit) const {
    for (const auto& type : _classes)
        visit(*type);
}

const ClassInfo* Registry::FindClass(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// The pointer stays valid when more enumerations are added, as unordered_map does not move its
// elements on a rehash.
const EnumTable* Registry::FindEnum(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

std::shared_ptr<void> Registry::LoadAsset(std::type_index wanted, const std::string& path) const {
    // A loader set for the exact type has the last word: if it returns null, the fallback is not
    // asked.
    if (auto it = _loaders.find(wanted); it != _loaders.end()) return it->second(path);
    if (_fallback) return _fallback(wanted, path);
    return nullptr;
}

// Needs a current run. A failed load is logged here, and the caller still gets the null pointer.
std::shared_ptr<void> LoadAssetFor(std::type_index wanted, const std::string& path) {
    std::shared_ptr<void> loaded = Run::Current().GetRegistry().LoadAsset(wanted, path);
    if (!loaded) Log::Error("Asset \"{}\" could not be loaded as {}", path, wanted.name());
    return loaded;
}

bool EnumTable::IsValue(int64_t value) const {
    for (const auto& entry : entries)
        if (entry.second == value) return true;
    return false;
}

// Accepts entry names or whole decimal integers, and for flags a list of them joined by '|'. When
// this returns false for a plain enumeration, `value` may already hold the refused number.
bool EnumTable::Parse(std::string_view text, int64_t& value) const {
    auto trim = [](std::string_view part) {
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        return part;
    };
    auto one = [&](std::string_view part, int64_t& out) {
        part = trim(part);
        // Names are tried before numbers, so an entry whose name looks like a number wins.
        for (const auto& entry : entries)
            if (entry.first == part) {
                out = entry.second;
                return true;
            }
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        // The whole part must be used up: "12" passes, while "12x" stops at the x and is refused.
        return !part.empty() && error == std::errc() && end == part.data() + part.size();
    };
    // A plain enumeration takes a number only if an entry has that value. Parts of a flags value
    // are not checked so, which lets unnamed bits through.
    if (!flags) return one(text, value) && IsValue(value);
    int64_t combined = 0;
    size_t start = 0;
    // With A = 1 and B = 4, "A | B" has its bar at 2: the first part "A " gives 1, start becomes
    // 3, " B" gives 4, and the result is 5.
    while (true) {
        const size_t bar = text.find('|', start);
        int64_t part = 0;
        if (!one(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start), part))
            return false;
        combined |= part;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    value = combined;
    return true;
}

// An empty result means that the value has no full spelling, and callers then write the number.
// With flags A = 1, B = 2 and C = 4, 6 gives "B|C", while 9 leaves 8 in `rest` and gives "".
std::string EnumTable::Format(int64_t value) const {
    // An exact match comes first, so a named combination is written by its one name. If two
    // entries share a value, the first is used.
    for (const auto& entry : entries)
        if (entry.second == value) return entry.first;
    if (!flags || value == 0) return "";
    std::string text;
    int64_t rest = value;
    for (const auto& entry : entries) {
        // A zero entry would match every value. The test is against `value` and not `rest`, so
        // overlapping entries are all listed.
        if (entry.second == 0 || (value & entry.second) != entry.second) continue;
        if (!text.empty()) text += '|';
        text += entry.first;
        rest &= ~entry.second;
    }
    return rest == 0 ? text : "";
}

namespace detail {

static const ClassInfo& NeedClass(FieldReader& in, std::type_index type) {
    const ClassInfo* found = in.GetRegistry().FindClass(type);
    if (!found) in.Fail(fmt::format("the record type {} is not registered", type.name()));
    return *found;
}

void ReadRecord(FieldReader& in, std::type_index type, void* self) {
    NeedClass(in, type).ReadFields(in, self);
}

void WriteRecord(FieldWriter& out, std::type_index type, const void* self) {
    const ClassInfo* found = out.GetRegistry().FindClass(type);
    if (!found) throw std::logic_error(std::string("Record type not registered: ") + type.name());
    found->WriteFields(out, self);
}

void CopyRecord(std::type_index type, const void* from, void* to, CopyContext& context) {
    const ClassInfo* found = context.GetRegistry().FindClass(type);
    if (!found) throw std::logic_error(std::string("Record type not registered: ") + type.name());
    found->CopyFields(from, to, context);
}

// Returns the class that was made and the instance seen as `base`; the caller owns the instance.
// Without a "$type" the base class itself is made.
std::pair<const ClassInfo*, void*> ReadPolymorphic(FieldReader& in, std::type_index base, std::string_view) {
    Registry& registry = in.GetRegistry();
    const ClassInfo* baseClass = registry.FindClass(base);
    const std::string baseName = baseClass ? baseClass->Name() : base.name();
    const ClassInfo* type = baseClass;
    bool named = false;
    // Looks through the whole map first, so "$type" may stand anywhere among the members.
    // ReadFields begins the same map again later.
    for (const std::string& member : in.BeginMap())
        if (member == "$type") named = true;
    if (named) {
        in.Enter("$type");
        const std::string name = in.ReadText();
        type = registry.FindClass(name);
        if (!type) in.Fail(fmt::format("unknown class \"{}\"", name));
        // Checked before anything is made, so the final CastTo to `base` finds its way.
        if (!type->IsA(base)) in.Fail(fmt::format("{} is not a {}", name, baseName));
        in.Leave();
    }
    // An abstract base without a "$type" ends here, because Class<T> gives abstract types no
    // factory.
    if (!type || !type->CanCreate()) in.Fail(fmt::format("needs a \"$type\" naming a class that is a {}", baseName));
    void* made = type->Create();
    try {
        type->ReadFields(in, made);
    } catch (...) {
        // Destroy deletes through the class's own type, so it must get `made` itself and not a
        // pointer cast to a base.
        type->Destroy(made);
        throw;
    }
    return {type, type->CastTo(base, made)};
}

// `mostDerived` must point at the complete object of `dynamicType`, since WriteFields takes it as
// that class without adjusting it.
void WritePolymorphic(FieldWriter& out, const void* mostDerived, std::type_index dynamicType) {
    const ClassInfo* type = out.GetRegistry().FindClass(dynamicType);
    if (!type) throw std::logic_error(std::string("Class not registered: ") + dynamicType.name());
    out.BeginMap();
    out.Key("$type");
    out.WriteText(type->Name());
    type->WriteFields(out, mostDerived);
    out.EndMap();
}

void* CopyPolymorphic(const void* mostDerived, std::type_index dynamicType, std::type_index base,
                      CopyContext& context) {
    const ClassInfo* type = context.GetRegistry().FindClass(dynamicType);
    if (!type || !type->CanCreate())
        throw std::logic_error(std::string("Cannot copy an instance of an unregistered class: ") + dynamicType.name());
    // The copy starts default-made, so members that are not described keep their default values.
    void* made = type->Create();
    type->CopyFields(mostDerived, made, context);
    return type->CastTo(base, made);
}

std::string ComponentClassName(const Component& component) {
    return component.ClassName();
}

// Takes the first component that passes `fits` and, if `className` is given, is also of that
// class. Returns "" and sets `found` on success; otherwise `found` is left alone. `wanted` only
// serves the message.
std::string ComponentBindProblem(Object& target, std::string_view className, const std::type_info& wanted,
                                 Component*& found, const std::function<bool(Component&)>& fits) {
    Registry& registry = Run::Current().GetRegistry();
    const ClassInfo* wantedClass = registry.FindClass(wanted);
    const std::string wantedName = wantedClass ? wantedClass->Name() : wanted.name();
    for (size_t i = 0; i < target.ComponentCount(); ++i) {
        Component& component = target.ComponentAt(i);
        if (!fits(component)) continue;
        if (!className.empty()) {
            const ClassInfo* type = registry.ClassOf(component);
            // A component whose class is not registered cannot match a class name, though it can
            // be found when none is given.
            if (!type || !type->IsA(className)) continue;
        }
        found = &component;
        return "";
    }
    return fmt::format("object \"{}\" has no component that is a {}{}", target.Name(), wantedName,
                       className.empty() ? "" : fmt::format(" and a {}", className));
}

std::string ReadAssetPath(FieldReader& in) {
    if (in.Kind() == NodeKind::Null) return "";
    std::string path = in.ReadText();
    std::string why;
    if (!IsSafeResourceName(path, &why)) in.Fail(fmt::format("resource name \"{}\" refused: {}", path, why));
    return path;
}

int64_t ReadEnumValue(FieldReader& in, std::type_index type) {
    const EnumTable* table = in.GetRegistry().FindEnum(type);
    if (!table) in.Fail(fmt::format("the enumeration {} is not registered", type.name()));
    return in.ReadEnum(*table);
}

// Falls back to the number when the enumeration is not registered or Format finds no full
// spelling, so no bits are dropped.
void WriteEnumValue(FieldWriter& out, std::type_index type, int64_t value) {
    const EnumTable* table = out.GetRegistry().FindEnum(type);
    const std::string name = table ? table->Format(value) : "";
    if (name.empty()) {
        out.WriteInt(value);
    } else {
        out.WriteText(name);
    }
}

// The result is always true, as problems go through Fail.
bool ParseMapKeyEnum(FieldReader& in, std::type_index type, const std::string& text, int64_t& value) {
    const EnumTable* table = in.GetRegistry().FindEnum(type);
    if (!table) in.Fail(fmt::format("the enumeration {} is not registered", type.name()));
    if (!table->Parse(text, value)) in.Fail(fmt::format("\"{}\" is not a name of {}", text, table->name));
    return true;
}

std::string FormatMapKeyEnum(FieldWriter& out, std::type_index type, int64_t value) {
    const EnumTable* table = out.GetRegistry().FindEnum(type);
    std::string name = table ? table->Format(value) : "";
    return name.empty() ? std::to_string(value) : name;
}

}  // namespace detail
}  // namespace engine
