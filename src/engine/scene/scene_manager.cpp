/*
 * Queues scene loads and unloads and carries them out in request order once a later frame comes.
 * Load and Unload record a request and return its operation; ProcessArrivals hands the front
 * request to Arrive, which builds, drops and activates scenes. A held load blocks the queue behind
 * it.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/time/clock.h"

namespace engine {

Scene* SceneOperation::GetScene() const {
    Run* run = Run::TryCurrent();
    return run && _sceneId ? run->GetWorld().FindScene(_sceneId) : nullptr;
}

SceneManager::SceneManager(World& world, Clock& clock) : _world(world), _clock(clock) {}

SceneOp SceneManager::Load(std::string name, LoadMode mode) {
    auto op = std::make_shared<SceneOperation>();
    Request request;
    request.name = std::move(name);
    request.mode = mode;
    request.frame = _clock.FrameCount();
    request.op = op;
    _queue.push_back(std::move(request));
    return op;
}

// Stores the id because an earlier single load in the queue may destroy the scene first; the
// operation then fails.
SceneOp SceneManager::Unload(Scene& scene) {
    auto op = std::make_shared<SceneOperation>();
    Request request;
    request.unload = true;
    request.name = scene.Name();
    request.sceneId = scene.Id();
    request.frame = _clock.FrameCount();
    request.op = op;
    _queue.push_back(std::move(request));
    return op;
}

void SceneManager::ProcessArrivals(int64_t frame) {
    // A request of frame 10 waits through ProcessArrivals(10) and is taken at 11. Hooks may append
    // requests while Arrive holds a reference to the front: push_back on a deque keeps references
    // valid.
    while (!_queue.empty() && _queue.front().frame < frame) {
        if (!Arrive(_queue.front())) return;  // held: it and everything behind it wait
        _queue.pop_front();
    }
}

bool SceneManager::Arrive(Request& request) {
    SceneOp op = request.op;
    if (request.unload) {
        Scene* scene = _world.FindScene(request.sceneId);
        if (!scene || scene->IsPersistent()) {
            op->Fail("Scene '" + request.name + "' is not loaded");
            return true;
        }
        DropScene(*scene);
        op->Succeed();
        return true;
    }

    // A held load comes through here again on a later call; the flag stops a second build.
    if (!request.built) {
        SceneContent content = _builder ? _builder(_world, request.name)
                                        : SceneContent{{}, "No scene reader is set up to load '" + request.name + "'"};
        if (!content.error.empty()) {  // the reader has logged it, naming the file, object and field
            for (Object* root : content.roots)
                _world.DestroyNow(*root);
            op->Fail(std::move(content.error));
            return true;
        }
        request.roots = std::move(content.roots);
        request.built = true;
        op->SetProgress(0.9f);
    }
    if (!op->AllowActivation()) return false;

    // Index 0 is kept: with three scenes, 2 goes first, then 1. The size is read again because
    // listeners may remove scenes.
    if (request.mode == LoadMode::Single) {
        // Newest first, so that scenes loaded from another scene's hooks are still dropped in a sensible order.
        for (size_t i = _world.Scenes().size(); i-- > 1;)
            if (i < _world.Scenes().size()) DropScene(*_world.Scenes()[i]);
    }
    Scene& scene = _world.CreateScene(request.name);
    op->_sceneId = scene.Id();
    if (request.mode == LoadMode::Single) {
        _world.SetActiveScene(scene);
        _clock.MarkLevelLoaded();
    }
    for (Object* root : request.roots)
        _world.AddToScene(*root, scene);
    // Hooks run while the roots join may have unloaded the scene, so it is looked up by id before
    // listeners get the reference.
    if (_world.FindScene(op->_sceneId)) sceneLoaded.Raise(scene, request.mode);
    Sprite::ReleaseAfterNextFrame();  // what the scenes before it showed and it does not
    op->Succeed();
    return true;
}

void SceneManager::DropScene(Scene& scene) {
    sceneUnloaded.Raise(scene);
    _world.UnloadScene(scene);
}

}  // namespace engine
