/*
 * Maps layer names to numbers and holds the few settings that start-up may replace. The settings
 * live in per-run state, so a value set in one run does not carry into the next; until their
 * setters are called the texts are empty.
 */
#include "foundation/constants/const.h"

#include <fmt/format.h>

#include "engine/core/run.h"

namespace game {

namespace {
struct ConstState {
    int maxStageId = 30;
    std::string listingBase;
    std::string applicationId;
    std::string privacyPolicyUrl;
};
}  // namespace

int GameLayers::NameToLayer(std::string_view name) {
    struct Named {
        std::string_view name;
        int layer;
    };
    // Names match exactly: "Wall" gives 10, "wall" gives -1. Test for -1 before shifting the
    // result into a mask.
    static constexpr Named kLayers[] = {{"Default", Default}, {"Player", Player},         {"Enemy", Enemy},
                                        {"Wall", Wall},       {"LevelBound", LevelBound}, {"RaycastOnly", RaycastOnly}};
    for (const auto& entry : kLayers)
        if (entry.name == name) return entry.layer;
    return -1;
}

int Const::MaxStageId() {
    return engine::PerRun<ConstState>().maxStageId;
}

void Const::SetMaxStageId(int value) {
    engine::PerRun<ConstState>().maxStageId = value;
}

std::string Const::PLAY_STORE_URL() {
    const auto& state = engine::PerRun<ConstState>();
    // Joined with no separator, so the base must already end with whatever has to precede the id.
    return state.listingBase + state.applicationId;
}

void Const::SetStoreListing(std::string listingBase, std::string applicationId) {
    auto& state = engine::PerRun<ConstState>();
    state.listingBase = std::move(listingBase);
    state.applicationId = std::move(applicationId);
}

std::string Const::ApplicationId() {
    return engine::PerRun<ConstState>().applicationId;
}

std::string Const::PRIVACY_POLICY_URL() {
    return engine::PerRun<ConstState>().privacyPolicyUrl;
}

void Const::SetPrivacyPolicyUrl(std::string url) {
    engine::PerRun<ConstState>().privacyPolicyUrl = std::move(url);
}

std::string Const::ScenePath(int numId, const std::string& group) {
    // The number is not padded: id 7 in group "xmas" gives "scenes/xmas/Stage_7".
    return fmt::format("scenes/{}/Stage_{}", group, numId);
}

}  // namespace game
