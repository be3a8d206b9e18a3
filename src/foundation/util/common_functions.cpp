#include "foundation/util/common_functions.h"

#include <bit>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/run.h"

namespace game::Lumatra::Utils {

namespace {
// The unsigned angle in degrees, 0 when either vector is (nearly) zero.
float Angle(glm::vec2 from, glm::vec2 to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}
}  // namespace

float CommonFunctions::GetAngle360(glm::vec2 from, glm::vec2 to) {
    const float angle = Angle(from, to);
    return Angle({1.0f, 0.0f}, to) > 90.0f ? 360.0f - angle : angle;
}

std::string CommonFunctions::HighlightText(const std::string& str, const std::string& color) {
    std::string out;
    out.reserve(str.size());
    for (const char c : str) {
        if (c == '[') {
            out += "<color=" + color + ">";
        } else if (c == ']') {
            out += "</color>";
        } else {
            out += c;
        }
    }
    return out;
}

bool CommonFunctions::IsInLayerMask(const engine::Object& obj, int32_t mask) {
    const int layer = obj.Layer();
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

int CommonFunctions::LayerMaskToLayer(int32_t layerMask) {
    if (layerMask == 0) {
        engine::Log::Error("Invalid LayerMask.");
        return 0;
    }
    return std::countr_zero(static_cast<uint32_t>(layerMask));
}

void CommonFunctions::SetRootThenDontDestroy(engine::Object& gO) {
    gO.SetParent(nullptr);
    engine::Run::Current().GetWorld().DontDestroyOnLoad(gO);
}

uint64_t CommonFunctions::SeedFromRun() {
    return static_cast<uint64_t>(static_cast<int64_t>(engine::Random::Value() * 1000000.0f));
}

}  // namespace game::Lumatra::Utils
