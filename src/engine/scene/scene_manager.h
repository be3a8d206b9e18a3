#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/async_operation.h"
#include "engine/core/event.h"

namespace engine {

class Clock;
class Object;
class Scene;
class World;

enum class LoadMode { Single, Additive };

/// A scene load or unload in flight.
class SceneOperation : public AsyncOperation {
public:
    /// With false, a load stops at 0.9 once built and waits (and so do the requests behind it).
    void SetAllowActivation(bool allow) { _allowActivation = allow; }
    bool AllowActivation() const { return _allowActivation; }
    /// The loaded scene once done; null after a failure or once that scene is gone.
    Scene* GetScene() const;
    uint32_t SceneId() const { return _sceneId; }

private:
    friend class SceneManager;
    bool _allowActivation = true;
    uint32_t _sceneId = 0;
};
using SceneOp = std::shared_ptr<SceneOperation>;

/// What a scene is built from: its roots, made detached (no hooks yet), or an error naming the file.
struct SceneContent {
    std::vector<Object*> roots;
    std::string error;
};

/// Loads and unloads scenes by name. Requests arrive in frame step 2 of a later frame, never the frame of their
/// request, in request order. A single load first destroys the other scenes (the persistent one stays); then the new
/// scene's creation and enable hooks run, then the scene-loaded notice, then whoever waits on the operation.
class SceneManager {
public:
    /// Builds a scene's content by name; the run plugs in the scene-file reader.
    using Builder = std::function<SceneContent(World& world, const std::string& name)>;

    SceneManager(World& world, Clock& clock);
    void SetBuilder(Builder builder) { _builder = std::move(builder); }

    SceneOp Load(std::string name, LoadMode mode);
    SceneOp Unload(Scene& scene);
    /// Frame step 2.
    void ProcessArrivals(int64_t frame);
    bool Busy() const { return !_queue.empty(); }

    Event<Scene&, LoadMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;  // raised before its objects are destroyed

private:
    struct Request {
        bool unload = false;
        std::string name;
        LoadMode mode = LoadMode::Single;
        uint32_t sceneId = 0;  // unload: the scene to drop
        int64_t frame = 0;     // requested in this frame
        SceneOp op;
        bool built = false;
        std::vector<Object*> roots;  // built and held
    };
    bool Arrive(Request& request);
    void DropScene(Scene& scene);

    World& _world;
    Clock& _clock;
    Builder _builder;
    std::deque<Request> _queue;
    int64_t _frame = 0;
};

}  // namespace engine
