/*
 * Puts up and takes down one curtain object per run. Show builds it from the resource, keeps it
 * across scene loads and attaches the safety component, whose frame update calls Hide once the
 * deadline passes. The handle in the per-run state is what Show, Hide and IsShowing all go by.
 */
#include "ads/networks/api/ad_overlay_curtain.h"

#include <filesystem>
#include <string>

#include "engine/content/resource_path.h"
#include "engine/content/scene_builder.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace game {

namespace {

struct CurtainState {
    engine::Handle<engine::Object> instance;
};

CurtainState& State() {
    return engine::PerRun<CurtainState>();
}

float RealTimeNow() {
    return static_cast<float>(engine::Run::Current().GetClock().RealTime());
}

}  // namespace

void AdOverlayCurtain::Show() {
    CurtainState& state = State();
    if (state.instance) return;
    const std::string resource = std::string("resources/") + PrefabName;
    const auto path = engine::ResolveResource(engine::WithJsonExtension(resource));
    std::error_code ignored;
    // The error_code overload keeps a file system error from throwing; such an error counts as a
    // missing file.
    if (!path || !std::filesystem::exists(*path, ignored)) {
        engine::Log::Warning("[AdOverlayCurtain] Prefab '{}' not found in Resources.", PrefabName);
        return;
    }
    engine::Object* curtain = engine::Instantiate(resource);
    if (!curtain) return;  // the refusal is logged
    engine::Run::Current().GetWorld().DontDestroyOnLoad(*curtain);
    curtain->AddComponent<AdOverlayCurtainSafety>().Init(SafetyTimeoutSec);
    state.instance = engine::Handle<engine::Object>(curtain);
}

void AdOverlayCurtain::Hide() {
    CurtainState& state = State();
    // Without a curtain this does nothing, so the safety component and the game may both call
    // Hide.
    if (engine::Object* curtain = state.instance.Get()) engine::Run::Current().GetWorld().Destroy(*curtain);
    state.instance = {};
}

bool AdOverlayCurtain::IsShowing() {
    return static_cast<bool>(State().instance);
}

void AdOverlayCurtainSafety::Describe(engine::Class<AdOverlayCurtainSafety>& type) {
    type.Field("_deadline", &AdOverlayCurtainSafety::_deadline);
}

void AdOverlayCurtainSafety::Init(float seconds) {
    // An absolute time, not a countdown: Init(30) at 12.5 s sets 42.5, and the first update at or
    // after 42.5 hides the curtain.
    _deadline = RealTimeNow() + seconds;
}

void AdOverlayCurtainSafety::OnUpdate() {
    if (RealTimeNow() >= _deadline) AdOverlayCurtain::Hide();
}

}  // namespace game
