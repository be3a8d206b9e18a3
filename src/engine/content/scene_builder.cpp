// Scene and template files.
//
// A file is {"objects": [object, ...]}: its roots in authored order. A template file has exactly one root. An object:
//
//   {
//     "name": "Door", "id": "door",            id: optional, local to the file, referred to as "#door"
//     "active": true, "layer": 0, "tag": "",   all optional
//     "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//     "components": [{"class": "game::Door", "enabled": true, "fields": {"_speed": 2.5, "_hinge": "#hinge"}}],
//     "children": [object, ...]
//   }
//
// or an object made from a template, whose own members then apply to the template's root (name, id, active, layer,
// tag, transform; components and children are added after the template's own):
//
//   {"template": "ui/button", "name": "Play", "position": [0, 2, 0],
//    "overrides": [{"path": "Label", "class": "game::Text", "fields": {"_text": "Play"}},
//                  {"path": "Icon", "active": false}]}
//
// An override names an object by its path below the template's root ("" or absent: the root itself), then object
// members and/or a component class (the first component that is one) with fields that replace the template's.
// Templates may use templates; outer overrides reach into them by path.
//
// A reference is null, "#id", a path from a root of the same file ("Level/Door/Hinge"), or {"object": ..., "class":
// "game::Light"} to pick a component class. References in a template are bound within the template; those written
// in a file's overrides are bound within that file. Every refusal throws ContentError naming the file, the object's
// path and the field, and the whole file is dropped.

#include "engine/content/scene_builder.h"

#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/json_resource.h"
#include "engine/content/resource_path.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/registry/json_archive.h"
#include "engine/registry/registry.h"

namespace engine {

/// Reads a resource's JSON; throws ContentError naming the file.
Json LoadJsonResource(const std::string& file) {
    std::string why;
    auto path = ResolveResourceUnder(Run::Current().Options().assetDir, file, &why);
    if (!path) throw ContentError(fmt::format("{}: refused: {}", file, why));
    // Binary mode hands the bytes to the parser as they are on disk, with no line-end translation.
    std::ifstream stream(*path, std::ios::binary);
    if (!stream) throw ContentError(fmt::format("{}: no such file", file));
    std::stringstream text;
    text << stream.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& error) {
        // Parse errors become ContentError here, so that callers handle one kind of refusal, with
        // the file already named in its text.
        throw ContentError(fmt::format("{}: not JSON: {}", file, error.what()));
    }
}

namespace {

// What belongs to one file while it is built. Each use of a template gets a fresh one, which is
// why ids and paths in a template cannot clash with, or be seen from, the file that uses it.
struct FileScope {
    std::string file;
    PendingBinds binds;
    // Keyed without the '#': a reference "#door" is looked up as "door".
    std::unordered_map<std::string, Object*> ids;
    // In authored order. Path references start from these objects, whether or not they have a
    // parent in the world.
    std::vector<Object*> roots;
};

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// The three lists below are the complete vocabulary of the format. A new member must be added here
// as well as where it is read, or CheckMembers refuses the file.
const char* const kObjectMembers[] = {"name",     "id",    "active",     "layer",    "tag",      "position",
                                      "rotation", "scale", "components", "children", "template", "overrides"};
const char* const kOverrideMembers[] = {"path",     "name",  "active", "layer",   "tag",   "position",
                                        "rotation", "scale", "class",  "enabled", "fields"};
const char* const kComponentMembers[] = {"class", "enabled", "fields"};

// Refuses the first member that is not in the list, so that a misspelling such as "postion" is an
// error and not a silently ignored value. The member is entered before failing so that the message
// points at it.
template <size_t N>
void CheckMembers(JsonReader& in, const char* const (&allowed)[N], const char* what) {
    for (const std::string& member : in.BeginMap()) {
        bool known = false;
        for (const char* name : allowed)
            known = known || member == name;
        if (known) continue;
        in.Enter(member);
        in.Fail(fmt::format("unknown member of {}", what));
    }
}

// Leaves the value untouched and returns false when the member is absent. Callers therefore either
// set a default beforehand or use the value only on true.
template <class V>
bool ReadMember(JsonReader& in, const char* member, V& value) {
    if (!in.Node().contains(member)) return false;
    in.Enter(member);
    TypeOf<V>().Read(in, &value);
    in.Leave();
    return true;
}

// Builds the objects of one top file and of the templates it uses. BuildTop runs BuildEntry over
// the roots; BuildEntry recurses into children and goes through BuildTemplate for template files,
// which come back to BuildEntry with a scope of their own. References are only collected on the
// way and are bound once the file that wrote them is complete. Errors leave as exceptions, and the
// owner then cleans up from the list of parentless objects.
class Builder {
public:
    Builder(World& world, Registry& registry) : _world(world), _registry(registry) {}

    std::vector<Object*> BuildTop(const std::string& file, const Json& document) {
        // The scope comes before the reader because the reader is given its list of pending binds,
        // which must exist as long as the reader does.
        FileScope scope{file, {}, {}, {}};
        JsonReader in(_registry, file, scope.binds);
        in.At(document, "");
        const Json& objects = Objects(in, document);
        for (size_t i = 0; i < objects.size(); ++i)
            BuildEntry(scope, objects[i], nullptr, "", true);
        // Binding waits until the last root is built, so a reference may name an object that
        // appears later in the file.
        Bind(scope);
        return scope.roots;
    }

    // Everything made so far without a parent, so that a refusal can take it all back.
    std::vector<Object*> made;

private:
    // Returns a reference into the document, so the document must outlive its use. The check for a
    // missing "objects" has to come first, since the const operator[] at the end may not be used
    // with an absent key.
    const Json& Objects(JsonReader& in, const Json& document) {
        if (!document.is_object()) in.Fail("a scene file is {\"objects\": [...]}");
        for (const auto& [name, value] : document.items())
            if (name != "objects") in.Fail(fmt::format("unknown member \"{}\" of a scene file", name));
        if (!document.contains("objects")) in.Fail("a scene file is {\"objects\": [...]}");
        in.Enter("objects");
        in.BeginList();
        in.Leave();
        return document["objects"];
    }

    // Makes one object and all below it. The order matters: the object or its template first, then
    // the entry's own members, its id, overrides, components and children. A parent may be null;
    // scopeRoot says that the object is a root of the file being read, which is a different
    // question. The root of a template used below "Menu" has a parent and is still a root of its
    // file.
    Object& BuildEntry(FileScope& scope, const Json& entry, Object* parent, const std::string& parentPath,
                       bool scopeRoot) {
        JsonReader in(_registry, scope.file, scope.binds);
        std::string name = "Object";
        // This path is provisional and serves error messages until the object exists. The entry
        // has not been checked yet, so its shape is tested here, and "Object" stands in when there
        // is no usable name.
        in.At(entry, JoinPath(parentPath, entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                              ? entry["name"].get<std::string>()
                                              : name));
        CheckMembers(in, kObjectMembers, "an object");
        const bool fromTemplate = entry.contains("template");
        if (entry.contains("overrides") && !fromTemplate) {
            in.Enter("overrides");
            in.Fail("overrides apply to an object made from a template");
        }
        Object* object = nullptr;
        if (fromTemplate) {
            std::string templateName;
            ReadMember(in, "template", templateName);
            // The parent is passed through, so the template's root is created directly in its
            // place.
            object = &BuildTemplate(in, templateName, parent, parentPath);
        } else {
            ReadMember(in, "name", name);
            object = &_world.CreateDetached(name, parent);
            // Children need no record, since they hang below a recorded root. An object from a
            // template is recorded by the inner call that creates it, hence once, however deeply
            // templates are nested.
            if (!parent) made.push_back(object);
        }
        if (scopeRoot) scope.roots.push_back(object);
        // For a template this runs after its file is finished, so values written at the place of
        // use replace the template's; members not written keep them.
        ReadObjectMembers(in, *object);
        // The real name is known now. An entry that uses a template and gives no name takes the
        // name of the template's root, and later messages show that one.
        const std::string path = JoinPath(parentPath, object->Name());
        in.At(entry, path);
        if (entry.contains("id")) {
            std::string id;
            ReadMember(in, "id", id);
            in.Enter("id");
            // The id goes into the scope of the file that wrote it. A template's root can thus
            // have one id inside its template and another in the file using it. emplace reports
            // false when the id is taken, and the first owner keeps it.
            if (id.empty() || !scope.ids.emplace(id, object).second)
                in.Fail(fmt::format("id \"{}\" is not unique", id));
            in.Leave();
        }
        // Overrides come before the entry's own components and children, so they see what the
        // template made and nothing else: a path naming a child added by this same entry is
        // refused.
        if (fromTemplate && entry.contains("overrides")) {
            in.Enter("overrides");
            const size_t count = in.BeginList();
            for (size_t i = 0; i < count; ++i)
                ApplyOverride(scope, in.Node()[i], *object, path);
            in.Leave();
        }
        if (entry.contains("components")) {
            in.Enter("components");
            const size_t count = in.BeginList();
            for (size_t i = 0; i < count; ++i)
                AddComponent(scope, entry["components"][i], *object, path);
            in.Leave();
        }
        if (entry.contains("children")) {
            in.Enter("children");
            const size_t count = in.BeginList();
            for (size_t i = 0; i < count; ++i)
                BuildEntry(scope, entry["children"][i], object, path, false);
            in.Leave();
        }
        return *object;
    }

    // Shared by entries and overrides. Each setter runs only when its member is present, which is
    // what leaves a template's other values alone. The text and vector variables are reused for
    // the same reason: their content counts only after a successful read.
    void ReadObjectMembers(JsonReader& in, Object& object) {
        std::string text;
        if (ReadMember(in, "name", text)) object.SetName(text);
        bool active = true;
        if (ReadMember(in, "active", active)) object.SetActive(active);
        int layer = 0;
        if (ReadMember(in, "layer", layer)) object.SetLayer(layer);
        if (ReadMember(in, "tag", text)) object.SetTag(text);
        glm::vec3 v(0.0f);
        if (ReadMember(in, "position", v)) object.SetLocalPosition(v);
        if (ReadMember(in, "rotation", v)) object.SetLocalEuler(v);
        if (ReadMember(in, "scale", v)) object.SetLocalScale(v);
    }

    // Builds a template file under the given parent and returns its root with the template's
    // references already bound. Problems found before its objects are built are reported through
    // the reader of the using file, at the "template" member.
    Object& BuildTemplate(JsonReader& usedAt, const std::string& templateName, Object* parent,
                          const std::string& parentPath) {
        usedAt.Enter("template");
        std::string why;
        if (!IsSafeResourceName(templateName, &why))
            usedAt.Fail(fmt::format("template \"{}\" refused: {}", templateName, why));
        const std::string file = WithJsonExtension(templateName);
        // Names are compared with their extension, so "ui/a" and "ui/a.json" count as the same
        // file. If a uses b and b uses a, the second a is refused. Using one template twice side
        // by side is fine, because it is removed from the list when finished. The top file is not
        // in the list, so a loop through it is found one round later.
        for (const std::string& open : _templates)
            if (open == file) usedAt.Fail(fmt::format("template \"{}\" uses itself", templateName));
        Json document;
        try {
            document = LoadJsonResource(file);
        } catch (const ContentError& error) {
            usedAt.Fail(fmt::format("template \"{}\" cannot be used ({})", templateName, error.what()));
        }
        // Taken while the reader still stands on "template", because the text is needed later,
        // after the reader has left it.
        const std::string usedBy = usedAt.Context();
        usedAt.Leave();

        FileScope scope{file, {}, {}, {}};
        JsonReader in(_registry, file, scope.binds);
        in.At(document, "");
        const Json& objects = Objects(in, document);
        if (objects.size() != 1) in.Fail(fmt::format("a template has one root, this one has {}", objects.size()));
        // The file stays listed exactly while its objects are built, and both ways out below
        // remove it again, so that the list matches the open templates.
        _templates.push_back(file);
        try {
            BuildEntry(scope, objects[0], parent, "", true);
            // Bound before the using file applies its name and overrides. A template reference
            // "Button/Label" thus finds its target even when the use renames the root to "Play".
            Bind(scope);
        } catch (const ContentError& error) {
            _templates.pop_back();
            const std::string text = error.what();
            // Name where the template was used once, at the innermost use.
            if (text.find(" (template used at ") != std::string::npos) throw;
            throw ContentError(fmt::format("{} (template used at {})", text, usedBy));
        }
        _templates.pop_back();
        (void)parentPath;
        return *scope.roots.front();
    }

    // Makes a component from its class name and attaches it. The class must be known, be a
    // component and be one that can be created, tested in that order because each test needs the
    // one before.
    void AddComponent(FileScope& scope, const Json& entry, Object& object, const std::string& path) {
        JsonReader in(_registry, scope.file, scope.binds);
        in.At(entry, path);
        CheckMembers(in, kComponentMembers, "a component");
        std::string className;
        if (!entry.contains("class")) in.Fail("a component needs a \"class\"");
        ReadMember(in, "class", className);
        const ClassInfo* type = _registry.FindClass(className);
        in.Enter("class");
        if (!type) in.Fail(fmt::format("unknown class \"{}\"", className));
        if (!type->IsComponent()) in.Fail(fmt::format("{} is not a component", className));
        if (!type->CanCreate()) in.Fail(fmt::format("{} cannot be made (abstract)", className));
        in.Leave();
        std::unique_ptr<Component> component = type->CreateComponent();
        bool enabled = true;
        if (ReadMember(in, "enabled", enabled)) component->SetEnabled(enabled);
        // Attach takes ownership, leaving the unique_ptr empty; from here on the component is
        // reached through the returned reference.
        Component& attached = object.Attach(std::move(component));
        if (entry.contains("fields")) {
            in.At(entry["fields"], path, className);
            // The field readers get an untyped pointer, so it must be the start of the complete
            // object. dynamic_cast<void*> yields that address even where the Component part does
            // not lie at the start.
            type->ReadFields(in, dynamic_cast<void*>(&attached));
        }
    }

    void ApplyOverride(FileScope& scope, const Json& entry, Object& root, const std::string& rootPath) {
        JsonReader in(_registry, scope.file, scope.binds);
        in.At(entry, rootPath);
        CheckMembers(in, kOverrideMembers, "an override");
        std::string path;
        ReadMember(in, "path", path);
        // Looked up by current names, and overrides apply in order. After one has renamed "Label"
        // to "Title", a later one must say "Title".
        Object* target = path.empty() ? &root : root.FindChild(path);
        if (!target) {
            in.Enter("path");
            in.Fail(fmt::format("the template has no object \"{}\"", path));
        }
        const std::string targetPath = JoinPath(rootPath, path);
        in.At(entry, targetPath);
        ReadObjectMembers(in, *target);
        // Without a class the override concerns the object alone and is done. Fields or enabled
        // would have no component to go to, so they are refused.
        if (!entry.contains("class")) {
            if (entry.contains("fields") || entry.contains("enabled")) in.Fail("fields and enabled need a \"class\"");
            return;
        }
        std::string className;
        ReadMember(in, "class", className);
        const ClassInfo* wanted = _registry.FindClass(className);
        in.Enter("class");
        if (!wanted) in.Fail(fmt::format("unknown class \"{}\"", className));
        Component* component = nullptr;
        // The first component that is of the class or derived from it wins: "engine::Collider"
        // picks a BoxCollider if that is the first collider on the object. Further matches are
        // left unchanged.
        for (size_t i = 0; i < target->ComponentCount() && !component; ++i)
            if (const ClassInfo* own = _registry.ClassOf(target->ComponentAt(i)); own && own->IsA(className))
                component = &target->ComponentAt(i);
        if (!component) in.Fail(fmt::format("object \"{}\" has no {}", target->Name(), className));
        in.Leave();
        bool enabled = true;
        if (ReadMember(in, "enabled", enabled)) component->SetEnabled(enabled);
        if (entry.contains("fields")) {
            // Fields are read with the component's actual class, not the one named, so an override
            // that names a base class can still set fields of the derived one.
            const ClassInfo* own = _registry.ClassOf(*component);
            in.At(entry["fields"], targetPath, className);
            own->ReadFields(in, dynamic_cast<void*>(component));
        }
    }

    // Null means not found; Bind turns that into an error. For "Level/Door/Hinge" the head "Level"
    // is matched against the roots and "Door/Hinge" is searched below it. Roots may share a name,
    // so a miss under one goes on to the next.
    Object* Find(FileScope& scope, const std::string& text) {
        if (text.starts_with('#')) {
            auto it = scope.ids.find(text.substr(1));
            return it == scope.ids.end() ? nullptr : it->second;
        }
        const size_t slash = text.find('/');
        const std::string head = text.substr(0, slash);
        for (Object* root : scope.roots) {
            if (root->Name() != head) continue;
            if (slash == std::string::npos) return root;
            if (Object* found = root->FindChild(std::string_view(text).substr(slash + 1))) return found;
        }
        return nullptr;
    }

    // Resolves what the readers collected for this file. An empty string from a bind or a check
    // means success. An outer file binds after its templates, so a reference given in an override
    // replaces the one the template had bound.
    void Bind(FileScope& scope) {
        for (auto& pending : scope.binds.references) {
            Object* target = Find(scope, pending.text);
            if (!target)
                throw ContentError(fmt::format("{}: no object \"{}\" in this file", pending.context, pending.text));
            const std::string problem = pending.bind(*target, pending.className);
            if (!problem.empty()) throw ContentError(fmt::format("{}: {}", pending.context, problem));
        }
        // Checks run after the whole loop above, so they see all the references of this file in
        // place.
        for (auto& check : scope.binds.checks) {
            const std::string problem = check.check();
            if (!problem.empty()) throw ContentError(fmt::format("{}: {}", check.context, problem));
        }
        scope.binds = {};
    }

    World& _world;
    Registry& _registry;
    std::vector<std::string> _templates;  // being built, innermost last
};

// Runs a build as all or nothing. Loading is passed in as a function so that its errors are caught
// by the same handlers as those of building. On success the roots are still detached, and the
// caller has to put them in a scene.
BuiltRoots BuildDocument(World& world, const std::string& file, const std::function<Json()>& load) {
    // Declared outside the try block, because the cleanup below needs its list of objects after an
    // exception.
    Builder builder(world, Run::Current().GetRegistry());
    BuiltRoots result;
    try {
        const Json document = load();
        result.roots = builder.BuildTop(file, document);
    } catch (const ContentError& error) {
        result.error = error.what();
    } catch (const std::exception& error) {
        // Other exceptions do not name the file, so it is put in front here; a ContentError
        // already does.
        result.error = fmt::format("{}: {}", file, error.what());
    }
    if (!result.Ok()) {
        for (auto it = builder.made.rbegin(); it != builder.made.rend(); ++it)
            world.DestroyNow(**it);
        result.roots.clear();
        Log::Error("{}", result.error);
    }
    return result;
}

// Deep copy of a live tree: structure first, so that every reference can find its copy, then the fields.
class TreeCopy final : public CopyContext {
public:
    explicit TreeCopy(Registry& registry) : _registry(registry) {}
    Registry& GetRegistry() override { return _registry; }
    // An object outside the copied tree maps to itself: a copied door that refers to a player
    // elsewhere refers to the same player, while a reference to its own hinge goes to the new
    // hinge. Null is not in the map and so stays null.
    Object* MapObject(Object* original) override {
        auto it = _objects.find(original);
        return it == _objects.end() ? original : it->second;
    }
    Component* MapComponent(Component* original) override {
        auto it = _components.find(original);
        return it == _components.end() ? original : it->second;
    }

    Object& CopyStructure(World& world, const Object& original, Object* parent) {
        Object& copy = world.CreateDetached(original.Name(), parent);
        // Noted as soon as it exists, so that a throw further down still leaves the caller
        // something to destroy.
        if (!parent) _root = &copy;
        // The cast only gives the key the type that MapObject is asked with; the original is not
        // changed through it.
        _objects.emplace(const_cast<Object*>(&original), &copy);
        copy.SetActive(original.ActiveSelf());
        copy.SetLayer(original.Layer());
        copy.SetTag(original.Tag());
        copy.SetLocalPosition(original.LocalPosition());
        copy.SetLocalEuler(original.LocalEuler());
        copy.SetLocalScale(original.LocalScale());
        for (size_t i = 0; i < original.ComponentCount(); ++i) {
            Component& component = original.ComponentAt(i);
            // Skipped components get no entry in the map, so a reference to one keeps pointing at
            // the original.
            if (component.IsDestroying()) continue;
            const ClassInfo* type = _registry.ClassOf(component);
            if (!type || !type->CanCreate())
                throw ContentError(
                    fmt::format("object \"{}\": component {} cannot be copied: its class is not registered",
                                original.Name(), component.ClassName()));
            std::unique_ptr<Component> made = type->CreateComponent();
            made->SetEnabled(component.Enabled());
            Component& attached = copy.Attach(std::move(made));
            _components.emplace(&component, &attached);
            _pairs.push_back({type, &component, &attached});
        }
        for (size_t i = 0; i < original.ChildCount(); ++i)
            if (!original.Child(i).IsDestroying()) CopyStructure(world, original.Child(i), &copy);
        return copy;
    }

    // Call after CopyStructure has returned for the whole tree. A component on the root may refer
    // to one on the last child, and its copy must be in the map by then.
    void CopyFields() {
        for (const auto& pair : _pairs)
            pair.type->CopyFields(dynamic_cast<void*>(pair.from), dynamic_cast<void*>(pair.to), *this);
    }
    Object* Root() const { return _root; }

private:
    struct Pair {
        const ClassInfo* type;
        Component* from;
        Component* to;
    };
    Registry& _registry;
    std::unordered_map<Object*, Object*> _objects;
    std::unordered_map<Component*, Component*> _components;
    std::vector<Pair> _pairs;
    // Null until the first object is made.
    Object* _root = nullptr;
};

// A parent decides the scene and the scene argument is then ignored; with neither, the active
// scene is used.
Scene& TargetScene(World& world, Object* parent, Scene* scene) {
    return parent ? parent->GetScene() : (scene ? *scene : world.ActiveScene());
}

}  // namespace

BuiltRoots BuildFromFile(World& world, std::string_view resourceName) {
    const std::string file = WithJsonExtension(resourceName);
    return BuildDocument(world, file, [&] { return LoadJsonResource(file); });
}

// The file name here serves as a label for messages and is not opened. Templates named in the text
// are still loaded from the asset folder.
BuiltRoots BuildFromText(World& world, std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    return BuildDocument(world, file, [&] {
        try {
            return Json::parse(text);
        } catch (const Json::parse_error& error) {
            throw ContentError(fmt::format("{}: not JSON: {}", file, error.what()));
        }
    });
}

Object* Instantiate(std::string_view templateName, Object* parent, Scene* scene) {
    World& world = Run::Current().GetWorld();
    BuiltRoots built = BuildFromFile(world, templateName);
    if (!built.Ok()) return nullptr;
    // The file was built as a top file, which may have several roots or none, so the rule of one
    // root has to be enforced here and the surplus destroyed.
    if (built.roots.size() != 1) {
        Log::Error("{}: a template has one root, this one has {}", WithJsonExtension(templateName), built.roots.size());
        for (Object* root : built.roots)
            world.DestroyNow(*root);
        return nullptr;
    }
    world.AddToScene(*built.roots.front(), TargetScene(world, parent, scene), parent);
    return built.roots.front();
}

Object* Instantiate(const Object& original, Object* parent, Scene* scene) {
    World& world = Run::Current().GetWorld();
    TreeCopy copy(Run::Current().GetRegistry());
    try {
        // Copied without a parent even if one is given. The copy joins parent and scene after the
        // fields are done, so a failure halfway leaves the target tree untouched.
        copy.CopyStructure(world, original, nullptr);
        copy.CopyFields();
    } catch (const std::exception& error) {
        Log::Error("Instantiate \"{}\": {}", original.Name(), error.what());
        // There is no root if the failure came before the first object was made.
        if (copy.Root()) world.DestroyNow(*copy.Root());
        return nullptr;
    }
    world.AddToScene(*copy.Root(), TargetScene(world, parent, scene), parent);
    return copy.Root();
}

namespace {

// Writes an object in the form BuildEntry reads. Values equal to the defaults are left out: an
// active, untagged object on layer 0 at the origin, unrotated and with scale 1, becomes just its
// name. References inside the fields go through the writer, which hands out ids as it meets them;
// the ids themselves are added by AddIds.
Json WriteEntry(Registry& registry, JsonWriter& writer, const Object& object) {
    Json entry = Json::object();
    entry["name"] = object.Name();
    if (!object.ActiveSelf()) entry["active"] = false;
    if (object.Layer() != 0) entry["layer"] = object.Layer();
    if (!object.Tag().empty()) entry["tag"] = object.Tag();
    auto vector = [](const glm::vec3& v) {
        return Json::array({ShortestFloat(v.x), ShortestFloat(v.y), ShortestFloat(v.z)});
    };
    if (object.LocalPosition() != glm::vec3(0.0f)) entry["position"] = vector(object.LocalPosition());
    if (object.LocalEuler() != glm::vec3(0.0f)) entry["rotation"] = vector(object.LocalEuler());
    if (object.LocalScale() != glm::vec3(1.0f)) entry["scale"] = vector(object.LocalScale());
    Json components = Json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        const ClassInfo* type = registry.ClassOf(component);
        if (!type)
            throw std::logic_error("Cannot write a component of an unregistered class: " + component.ClassName());
        Json written = Json::object();
        written["class"] = type->Name();
        if (!component.Enabled()) written["enabled"] = false;
        // One writer serves all components, so the fields of each are opened, closed and taken out
        // before the next begins.
        writer.BeginMap();
        type->WriteFields(writer, dynamic_cast<const void*>(&component));
        writer.EndMap();
        Json fields = writer.Take();
        if (!fields.empty()) written["fields"] = std::move(fields);
        components.push_back(std::move(written));
    }
    if (!components.empty()) entry["components"] = std::move(components);
    Json children = Json::array();
    // No child is skipped, so position i in the list is Child(i); AddIds depends on that.
    for (size_t i = 0; i < object.ChildCount(); ++i)
        children.push_back(WriteEntry(registry, writer, object.Child(i)));
    if (!children.empty()) entry["children"] = std::move(children);
    return entry;
}

// A second pass, because an object may be written before a later one refers to it. Only objects
// that are referred to get an id. The children list is present whenever the loop runs, since
// WriteEntry leaves it out only for an object with no children.
void AddIds(const Object& object, Json& entry, const std::unordered_map<const Object*, int>& ids) {
    if (auto it = ids.find(&object); it != ids.end()) entry["id"] = std::to_string(it->second);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        AddIds(object.Child(i), entry["children"][i], ids);
}

}  // namespace

std::string WriteScene(const std::vector<const Object*>& roots) {
    Registry& registry = Run::Current().GetRegistry();
    // Holds all objects below the given roots, gathered before writing so that a reference can be
    // told apart as inside or outside, even when its target has not been written yet.
    std::unordered_set<const Object*> inside;
    std::vector<const Object*> stack(roots.begin(), roots.end());
    while (!stack.empty()) {
        const Object* at = stack.back();
        stack.pop_back();
        inside.insert(at);
        for (size_t i = 0; i < at->ChildCount(); ++i)
            stack.push_back(&at->Child(i));
    }
    std::unordered_map<const Object*, int> ids;
    JsonWriter writer(registry, [&](const Object& target) -> std::string {
        // The file could not resolve a target outside it, so no id is handed out and the text is
        // empty.
        if (!inside.contains(&target)) return "";
        // The size is read before the insertion, so the first target gets 1 and the next 2. A
        // target met again keeps its number, since emplace does not replace an entry.
        auto [it, added] = ids.emplace(&target, static_cast<int>(ids.size()) + 1);
        return "#" + std::to_string(it->second);
    });
    Json objects = Json::array();
    for (const Object* root : roots)
        objects.push_back(WriteEntry(registry, writer, *root));
    // Runs after the loop above has written all roots, when the ids are final; objects[i] belongs
    // to roots[i].
    for (size_t i = 0; i < roots.size(); ++i)
        AddIds(*roots[i], objects[i], ids);
    // The inner braces form a pair that starts with a string, which the JSON library takes as an
    // object with one member; the text is indented by two spaces.
    return Json{{"objects", std::move(objects)}}.dump(2);
}

}  // namespace engine
