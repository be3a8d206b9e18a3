#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "engine/ui/text/text.h"

namespace game {

/// One persistent label of key/value lines. A line holds fixed text or a provider asked for its text after every
/// frame. The text is rebuilt only when something changed, or every frame while a provider line exists. The label
/// is a canvas Text authored in the scene ("_text"); its font, size and place are the scene's.
class DebugOverlay : public engine::Component {
public:
    static constexpr const char* DefaultSeparator = ": ";

    struct Entry {
        int Order = 0;
        std::string Key;
        std::string Value;
        std::function<std::string()> ValueProvider;
        bool IsDynamic = false;
    };

    static void Describe(engine::Class<DebugOverlay>& type);

    /// The live overlay, or null before a scene made one (callers skip their line then).
    static DebugOverlay* Instance();

    void AddLog(const std::string& key, const std::string& value);
    void AddLog(const std::string& key, std::function<std::string()> provider);
    void Remove(const std::string& key);
    void Clear();
    /// The label to show the lines in (null: none; lines wait for a label).
    void SetTextTarget(engine::Text* label);
    engine::Text* TextTarget() const { return _text.Get(); }
    void MarkDirty() { _dirty = true; }
    std::function<void(const std::string&, const std::string&)> AddLogCallback();
    std::function<void(const std::string&)> RemoveCallback();

    bool _sortByInsertOrder = true;
    std::string _separator = ": ";
    bool _showTimestamp = false;
    std::string _timeFormat = "HH:mm:ss.fff";

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Rebuild();
    void RefreshDynamic();

    engine::Handle<engine::Text> _text;
    std::unordered_map<std::string, std::shared_ptr<Entry>> _entries;
    std::vector<std::shared_ptr<Entry>> _ordered;
    std::string _sb;
    int _orderCounter = 0;
    bool _dirty = false;
    bool _hasDynamicEntries = false;
    bool _isInstance = false;
};

/// Adds a line to the overlay when one exists; nothing otherwise.
void AddDebugOverlayLine(const std::string& key, std::function<std::string()> provider);

/// The older key/value display, made from the resource "resources/OstraDebug" on first use: a canvas whose Text
/// (`_logDisplay`) shows the lines.
class OstraDebug : public engine::Component {
public:
    static void Describe(engine::Class<OstraDebug>& type);
    /// The display, made on first use; raises MissingResourceError when the resource is missing.
    static OstraDebug& Instance();
    /// Adds or replaces the line, then shows "key:\nvalue\n" for every line in key order.
    void AddLog(const std::string& key, const std::string& value);
    engine::Handle<engine::Text> _logDisplay;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::string> _content;
};

}  // namespace game
