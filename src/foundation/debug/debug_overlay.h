#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/registry/registry.h"

namespace game {

/// The text sink of a debug read-out: the label that shows it. Drawing the label waits for the interface layer;
/// until then a target only keeps the text it was given.
class DebugTextTarget {
public:
    virtual ~DebugTextTarget() = default;
    virtual void SetText(const std::string& text) = 0;
};

/// One persistent label of key/value lines. A line holds fixed text or a provider asked for its text after every
/// frame. The text is rebuilt only when something changed, or every frame while a provider line exists.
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
    void SetTextTarget(std::shared_ptr<DebugTextTarget> label);
    std::shared_ptr<DebugTextTarget> TextTarget() const { return _text; }
    void MarkDirty() { _dirty = true; }
    std::function<void(const std::string&, const std::string&)> AddLogCallback();
    std::function<void(const std::string&)> RemoveCallback();

    /// The text last handed to the label.
    const std::string& Text() const { return _shownText; }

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

    std::shared_ptr<DebugTextTarget> _text;
    std::unordered_map<std::string, std::shared_ptr<Entry>> _entries;
    std::vector<std::shared_ptr<Entry>> _ordered;
    std::string _sb;
    std::string _shownText;
    int _orderCounter = 0;
    bool _dirty = false;
    bool _hasDynamicEntries = false;
    bool _isInstance = false;
};

/// Adds a line to the overlay when one exists; nothing otherwise.
void AddDebugOverlayLine(const std::string& key, std::function<std::string()> provider);

/// The older key/value display, made from the resource "resources/OstraDebug" on first use.
class OstraDebug : public engine::Component {
public:
    static void Describe(engine::Class<OstraDebug>& type);
    /// The display, made on first use; raises MissingResourceError when the resource is missing.
    static OstraDebug& Instance();
    /// Adds or replaces the line, then shows "key:\nvalue\n" for every line in key order.
    void AddLog(const std::string& key, const std::string& value);
    const std::string& Text() const { return _shownText; }
    std::shared_ptr<DebugTextTarget> _logDisplay;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::string> _content;
    std::string _shownText;
};

}  // namespace game
