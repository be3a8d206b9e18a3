/*
 * Keeps keyed debug lines in a hash map for lookup and a vector for display order, both sharing
 * the same entry objects. Adding, changing or removing a line only marks the text dirty; the late
 * update then sorts the vector, asks the providers and writes one joined string to the label. An
 * older display, created on first request, instead rewrites its label at each add. The live
 * instance of both is held in per-run state.
 */
#include "foundation/debug/debug_overlay.h"

#include <algorithm>
#include <typeinfo>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "foundation/bus/base_service.h"
#include "foundation/registry/singleton_scriptable_object.h"
#include "foundation/util/date_text.h"
#include "foundation/util/ostra_utilities.h"

namespace game {

namespace {
struct OverlayState {
    engine::Handle<DebugOverlay> instance;
    engine::Handle<OstraDebug> ostraDebug;
};
OverlayState& State() {
    return engine::PerRun<OverlayState>();
}
}  // namespace

void DebugOverlay::Describe(engine::Class<DebugOverlay>& type) {
    type.Field("_sortByInsertOrder", &DebugOverlay::_sortByInsertOrder)
        .Field("_separator", &DebugOverlay::_separator)
        .Field("_showTimestamp", &DebugOverlay::_showTimestamp)
        .Field("_timeFormat", &DebugOverlay::_timeFormat)
        .Field("_text", &DebugOverlay::_text);
}

DebugOverlay* DebugOverlay::Instance() {
    return State().instance.Get();
}

void DebugOverlay::OnCreate() {
    auto& state = State();
    // The first overlay wins. A later one destroys its own object before it sets _isInstance, so
    // its OnDestroy leaves the registered overlay alone.
    if (state.instance && state.instance.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    state.instance = this;
    _isInstance = true;
    _sb.reserve(1024);
    _dirty = true;
    Rebuild();
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject().Root());
}

void DebugOverlay::OnLateUpdate() {
    // A provider's text can change without any call here, so one dynamic entry is enough to force
    // a rebuild every frame.
    if (_hasDynamicEntries) _dirty = true;
    Rebuild();
}

void DebugOverlay::OnDestroy() {
    if (_isInstance && State().instance.Get() == this) State().instance.Reset();
}

void DebugOverlay::AddLog(const std::string& key, const std::string& value) {
    if (key.empty()) return;
    if (auto found = _entries.find(key); found != _entries.end()) {
        // Replacing keeps the entry's Order, so the line stays where it was first inserted.
        // Dropping the provider turns a dynamic line into a fixed one, which may end the per-frame
        // rebuilds.
        Entry& entry = *found->second;
        entry.Value = value;
        entry.ValueProvider = nullptr;
        entry.IsDynamic = false;
    } else {
        auto entry = std::make_shared<Entry>(Entry{_orderCounter++, key, value, nullptr, false});
        _entries.emplace(key, entry);
        _ordered.push_back(std::move(entry));
    }
    RefreshDynamic();
    _dirty = true;
}

void DebugOverlay::AddLog(const std::string& key, std::function<std::string()> provider) {
    if (key.empty() || !provider) return;
    if (auto found = _entries.find(key); found != _entries.end()) {
        // The old Value stays until the next rebuild asks the provider.
        found->second->ValueProvider = std::move(provider);
        found->second->IsDynamic = true;
    } else {
        auto entry = std::make_shared<Entry>(Entry{_orderCounter++, key, "", std::move(provider), true});
        _entries.emplace(key, entry);
        _ordered.push_back(std::move(entry));
    }
    RefreshDynamic();
    _dirty = true;
}

void DebugOverlay::Remove(const std::string& key) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) return;
    // Must come before the map erase: found->second is the pointer being searched for, and erasing
    // the map node would destroy it.
    std::erase(_ordered, found->second);
    _entries.erase(found);
    RefreshDynamic();
    _dirty = true;
}

// _orderCounter runs on after a clear; only the relative order of entries matters.
void DebugOverlay::Clear() {
    _entries.clear();
    _ordered.clear();
    RefreshDynamic();
    _dirty = true;
}

void DebugOverlay::SetTextTarget(engine::Text* label) {
    _text = label;
    // Needed even when no line changed, because a rebuild without a label has already cleared the
    // flag.
    _dirty = true;
}

std::function<void(const std::string&, const std::string&)> DebugOverlay::AddLogCallback() {
    // Captures a handle rather than this, so a callback kept longer than the overlay does nothing
    // when called.
    return [handle = engine::Handle<DebugOverlay>(this)](const std::string& key, const std::string& value) {
        if (auto* self = handle.Get()) self->AddLog(key, value);
    };
}

std::function<void(const std::string&)> DebugOverlay::RemoveCallback() {
    return [handle = engine::Handle<DebugOverlay>(this)](const std::string& key) {
        if (auto* self = handle.Get()) self->Remove(key);
    };
}

void DebugOverlay::RefreshDynamic() {
    _hasDynamicEntries = std::any_of(_ordered.begin(), _ordered.end(), [](const auto& e) { return e->IsDynamic; });
}

void DebugOverlay::Rebuild() {
    if (!_dirty) return;
    _dirty = false;
    engine::Text* label = _text.Get();
    if (!label) return;  // lines added meanwhile show at the next rebuild after a target is set
    // Orders and keys are both unique, so the unstable sort still gives one definite order. The
    // mode is read at each rebuild and can be switched while running, once the text is marked
    // dirty.
    if (_sortByInsertOrder) {
        std::sort(_ordered.begin(), _ordered.end(), [](const auto& a, const auto& b) { return a->Order < b->Order; });
    } else {
        std::sort(_ordered.begin(), _ordered.end(), [](const auto& a, const auto& b) { return a->Key < b->Key; });
    }
    const std::string& separator = _separator.empty() ? std::string(DefaultSeparator) : _separator;
    _sb.clear();
    // Taken once per rebuild, so all lines carry the same time: that of the rebuild, not of the
    // line's last change.
    const std::string stamp = _showTimestamp ? "[" + FormatDateTime(LocalNow(), _timeFormat) + "] " : "";
    for (size_t i = 0; i < _ordered.size(); ++i) {
        Entry& entry = *_ordered[i];
        if (entry.IsDynamic && entry.ValueProvider) {
            // A failing provider costs only its own line, which shows the error instead; the
            // provider is asked again at the next rebuild.
            try {
                entry.Value = entry.ValueProvider();
            } catch (const std::exception& error) {
                entry.Value = "<provider error> " + detail::SimpleTypeName(typeid(error));
            } catch (...) {
                entry.Value = "<provider error> unknown";
            }
        }
        _sb += stamp;
        _sb += entry.Key;
        _sb += separator;
        _sb += entry.Value;
        // Newlines go between lines only: fps=60 and seed=7 with the default separator give "fps:
        // 60\nseed: 7".
        if (i + 1 < _ordered.size()) _sb += '\n';
    }
    label->SetText(_sb);
}

void AddDebugOverlayLine(const std::string& key, std::function<std::string()> provider) {
    if (DebugOverlay* overlay = DebugOverlay::Instance()) overlay->AddLog(key, std::move(provider));
}

void OstraDebug::Describe(engine::Class<OstraDebug>& type) {
    type.Field("_logDisplay", &OstraDebug::_logDisplay);
}

OstraDebug& OstraDebug::Instance() {
    auto& state = State();
    if (OstraDebug* live = state.ostraDebug.Get()) return *live;
    engine::Object* copy = engine::Instantiate("resources/OstraDebug");
    OstraDebug* made = copy ? copy->GetComponentInChildren<OstraDebug>(true) : nullptr;
    if (!made) {
        // A copy without the component is removed before the throw, so failed calls leave no stray
        // objects in the world.
        if (copy) engine::Run::Current().GetWorld().Destroy(*copy);
        throw MissingResourceError("No OstraDebug at \"resources/OstraDebug\"");
    }
    engine::Run::Current().GetWorld().DontDestroyOnLoad(*copy);
    state.ostraDebug = made;
    return *made;
}

void OstraDebug::OnCreate() {
    // The first display registers itself. A later one is not destroyed, unlike a second
    // DebugOverlay; it just isn't returned by Instance.
    if (!State().ostraDebug) State().ostraDebug = this;
}

void OstraDebug::OnDestroy() {
    if (State().ostraDebug.Get() == this) State().ostraDebug.Reset();
}

void OstraDebug::AddLog(const std::string& key, const std::string& value) {
    // The line is stored even without a label, and appears with the first add made once a label is
    // set.
    OstraUtilities::AddOrReplace(_content, key, value);
    std::string shown;
    for (const auto& [k, v] : _content)
        shown.append(k).append(":\n").append(v).append("\n");
    if (engine::Text* label = _logDisplay.Get()) label->SetText(std::move(shown));
}

}  // namespace game
