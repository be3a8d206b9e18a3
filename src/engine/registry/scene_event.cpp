/*
 * Reads, checks, writes, copies and invokes scene events, which are lists of calls on an object or
 * on one of its components. A call without a class name uses the small table of object operations;
 * one with a class name goes through the registry to a matching component. While reading, each
 * call gets a deferred check that its target has the operation and that the argument kind fits.
 * Invoking resolves target, component and operation afresh, so what has changed since then ends in
 * a log entry instead of a call.
 */
#include "engine/registry/scene_event.h"

#include "engine/core/hook_guard.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"

namespace engine {
namespace {

using Kind = OperationArg::Kind;

// The object's own operations, callable with no class named.
struct ObjectOperation {
    const char* name;
    Kind argument;
    void (*call)(Object&, const OperationArg&);
};
// Used both by the check on reading and by the invocation, so an entry added here can be named in
// files at once. The lambdas must not capture, as they are stored as plain function pointers.
constexpr ObjectOperation kObjectOperations[] = {
    {"SetActive", Kind::Bool, [](Object& object, const OperationArg& arg) { object.SetActive(arg.flag); }},
};

// The wording completes the message "takes ..., the file gives ..." in ReadSceneEvent.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "no argument";
        case Kind::Bool:
            return "a bool";
        case Kind::Number:
            return "a number";
        case Kind::Text:
            return "a text";
        case Kind::Object:
            return "an object";
    }
    return "?";
}

// The problem with calling `call` on `target`, or "". Fills the operation's argument kind.
std::string CheckCall(Object& target, const SceneCall& call, Kind& wanted) {
    if (call.className.empty()) {
        for (const auto& operation : kObjectOperations)
            if (call.operation == operation.name) {
                wanted = operation.argument;
                return "";
            }
        return fmt::format("objects have no operation \"{}\"", call.operation);
    }
    Registry& registry = Run::Current().GetRegistry();
    const ClassInfo* type = registry.FindClass(call.className);
    if (!type) return fmt::format("unknown class \"{}\"", call.className);
    // Only the description is needed here, so no instance is passed.
    auto operation = type->FindOperation(call.operation, nullptr);
    if (!operation) return fmt::format("{} has no operation \"{}\"", call.className, call.operation);
    wanted = operation->operation->argument;
    // One component of the class, or of a class derived from it, is enough. Components of
    // unregistered classes are passed over.
    for (size_t i = 0; i < target.ComponentCount(); ++i)
        if (const ClassInfo* own = registry.ClassOf(target.ComponentAt(i)); own && own->IsA(call.className)) return "";
    return fmt::format("object \"{}\" has no {}", target.Name(), call.className);
}

}  // namespace

namespace {

void InvokeCall(const SceneCall& call, const OperationArg& argument) {
    // The handle is resolved at each invocation, because the target may have gone since the event
    // was read. A target that was null in the file ends here as well.
    Object* target = call.target.Get();
    if (!target) {
        Log::Error("Scene event: the target of {} is gone", call.operation);
        return;
    }
    detail::Guarded("scene event", [&] {
        if (call.className.empty()) {
            // The return leaves only the lambda, and with it the whole call, once the operation
            // has run.
            for (const auto& operation : kObjectOperations)
                if (call.operation == operation.name) return operation.call(*target, argument);
            Log::Error("Scene event: objects have no operation \"{}\"", call.operation);
            return;
        }
        Registry& registry = Run::Current().GetRegistry();
        // Only the first matching component gets the call, even if the object has several of that
        // class. Those already being destroyed are passed over.
        for (size_t i = 0; i < target->ComponentCount(); ++i) {
            Component& component = target->ComponentAt(i);
            const ClassInfo* type = registry.ClassOf(component);
            if (!type || !type->IsA(call.className) || component.IsDestroying()) continue;
            // The dynamic_cast to void* gives the start of the complete object, which is what the
            // description of the dynamic type expects; a Component* may point elsewhere inside it.
            // The look-up starts at the component's own class, so an operation described there
            // wins over one of the same name in a base.
            if (auto operation = type->FindOperation(call.operation, dynamic_cast<void*>(&component))) {
                operation->operation->call(operation->self, argument);
                return;
            }
        }
        Log::Error("Scene event: no {} with operation \"{}\" on \"{}\"", call.className, call.operation,
                   target->Name());
    });
}

}  // namespace

void SceneEvent::Invoke() const {
    for (const SceneCall& call : calls)
        InvokeCall(call, call.argument);
}

// The number replaces only arguments that are numbers themselves. With the calls SetActive(true)
// and one taking 1, Invoke(0.5) passes true to the first and 0.5 to the second.
void SceneEvent::Invoke(double number) const {
    OperationArg given;
    given.kind = Kind::Number;
    given.number = number;
    for (const SceneCall& call : calls)
        InvokeCall(call, call.argument.kind == Kind::Number ? given : call.argument);
}

// Works without a current run and for unregistered classes, but then gives the compiler's own type
// name, which need not match the name used in files.
std::string Component::ClassName() const {
    if (Run* run = Run::TryCurrent())
        if (const ClassInfo* type = run->GetRegistry().ClassOf(*this)) return type->Name();
    return typeid(*this).name();
}

namespace detail {

void ReadSceneEvent(FieldReader& in, SceneEvent& event) {
    const size_t count = in.BeginList();
    event.calls.clear();
    // Sized once before the loop because the callbacks below keep pointers to the elements.
    // Growing the list call by call could move them and leave those pointers dangling.
    event.calls.resize(count);
    for (size_t i = 0; i < count; ++i) {
        in.Enter(i);
        SceneCall* call = &event.calls[i];
        bool hasTarget = false;
        for (const std::string& member : in.BeginMap()) {
            in.Enter(member);
            if (member == "target") {
                // Records that the member is present, not that it leads to an object, so a null
                // target passes the test below.
                hasTarget = true;
                in.ReadReference([call](Object& target, std::string_view className) -> std::string {
                    if (!className.empty()) return "an event's target is an object; name the class in \"class\"";
                    call->target = Handle<Object>(&target);
                    return "";
                });
            } else if (member == "class") {
                call->className = in.ReadText();
            } else if (member == "operation") {
                call->operation = in.ReadText();
            } else if (member == "argument") {
                OperationArg& arg = call->argument;
                switch (in.Kind()) {
                    // Leaves the argument as it was made, just as if the member were absent.
                    case NodeKind::Null:
                        break;
                    case NodeKind::Bool:
                        arg.kind = Kind::Bool;
                        arg.flag = in.ReadBool();
                        break;
                    // Whole numbers and fractions end up as the same kind, so an operation that
                    // takes a number accepts both.
                    case NodeKind::Integer:
                    case NodeKind::Number:
                        arg.kind = Kind::Number;
                        arg.number = in.ReadNumber();
                        break;
                    case NodeKind::Text:
                        arg.kind = Kind::Text;
                        arg.text = in.ReadText();
                        break;
                    default:
                        // An object argument: {"object": reference}.
                        arg.kind = Kind::Object;
                        for (const std::string& inner : in.BeginMap()) {
                            in.Enter(inner);
                            if (inner != "object") in.Fail("an object argument is {\"object\": reference}");
                            // A class name in the reference is ignored here, whereas for the
                            // target it is an error.
                            in.ReadReference([call](Object& target, std::string_view) -> std::string {
                                call->argument.object = Handle<Object>(&target);
                                return "";
                            });
                            in.Leave();
                        }
                        break;
                }
            } else {
                in.Fail("an event call has target, class, operation and argument");
            }
            in.Leave();
        }
        // The class may be missing: the operation is then looked up among the object's own.
        if (!hasTarget || call->operation.empty()) in.Fail("an event call needs a target and an operation");
        // The check needs the target that the reference callback fills in, so it is handed to the
        // reader instead of being made here.
        in.Defer([call]() -> std::string {
            Object* target = call->target.Get();
            if (!target) return "";  // a null target is allowed in a file; the call logs when invoked
            Kind wanted = Kind::None;
            std::string problem = CheckCall(*target, *call, wanted);
            if (!problem.empty()) return problem;
            // Kinds must match exactly, with no conversion. SetActive with the argument 1 gives
            // "SetActive takes a bool, the file gives a number".
            if (wanted != call->argument.kind)
                return fmt::format("{} takes {}, the file gives {}", call->operation, KindName(wanted),
                                   KindName(call->argument.kind));
            return "";
        });
        in.Leave();
    }
}

// Writes the form that ReadSceneEvent accepts. Class and argument are left out when there is none,
// which the reader takes the same way.
void WriteSceneEvent(FieldWriter& out, const SceneEvent& event) {
    out.BeginList();
    for (const SceneCall& call : event.calls) {
        out.BeginMap();
        out.Key("target");
        out.WriteReference(call.target.Get(), "");
        if (!call.className.empty()) {
            out.Key("class");
            out.WriteText(call.className);
        }
        out.Key("operation");
        out.WriteText(call.operation);
        const OperationArg& arg = call.argument;
        if (arg.kind != Kind::None) {
            out.Key("argument");
            switch (arg.kind) {
                case Kind::Bool:
                    out.WriteBool(arg.flag);
                    break;
                case Kind::Number:
                    out.WriteDouble(arg.number);
                    break;
                case Kind::Text:
                    out.WriteText(arg.text);
                    break;
                // Only Kind::Object gets here, as None was ruled out above. The extra map is what
                // tells an object argument from the plain values when it is read back.
                default:
                    out.BeginMap();
                    out.Key("object");
                    out.WriteReference(arg.object.Get(), "");
                    out.EndMap();
                    break;
            }
        }
        out.EndMap();
    }
    out.EndList();
}

// Copying the list alone would leave the handles on the source's objects, so each one is passed
// through the context. This happens whatever the argument's kind, so MapObject also gets null
// pointers.
void CopySceneEvent(const SceneEvent& from, SceneEvent& to, CopyContext& context) {
    to.calls = from.calls;
    for (SceneCall& call : to.calls) {
        call.target = Handle<Object>(context.MapObject(call.target.Get()));
        call.argument.object = Handle<Object>(context.MapObject(call.argument.object.Get()));
    }
}

}  // namespace detail
}  // namespace engine
