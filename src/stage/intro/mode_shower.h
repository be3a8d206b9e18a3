#pragma once

#include <memory>
#include <string>

#include "engine/animation/clip_animation.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/ordered_map.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "foundation/registry/ostra_container.h"

namespace engine {
template <class T>
class Class;
class Material;
}  // namespace engine

namespace game {

/// The intro panel played before a level ("Hide", "Hard", "Hunter", found by name): a trap falls, a shield covers
/// the screen, the player's character fades in through its material's "_Blend" (-2 hidden, 0 whole, 2 burnt away),
/// the panel's own animation and sound play, the character runs off to footsteps and fades out. "Hard" keeps the
/// character on screen instead of fading it. The panel hides itself when created; Show() brings it up, and leaves it
/// up for its caller to hide. Game time throughout.
class ModeShower : public OstraContainer<ModeShower> {
public:
    static constexpr const char* BlendProperty = "_Blend";
    static constexpr const char* SilhouetteProperty = "_Silhouette";
    static constexpr const char* TrapFallSound = "Trap_Fall";
    static constexpr const char* FootstepsSound = "Footsteps";
    static constexpr const char* HalloweenStartAnim = "hunt_idle";

    static void Describe(engine::Class<ModeShower>& type);

    /// The intro, 3.3 s (4.1 s for "Hard"). It ends at its next wait once the panel is destroyed.
    engine::Task<> Show();
    /// Both figures play `anim` looping on track 0.
    void PlayAnim(const std::string& anim);
    /// The character material: the figure draws through it, the shadow through a flat copy kept at the same blend.
    engine::Material* Material() const { return _material.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Task<> Co_Show();
    engine::Task<> Co_Blend(float from, float to, float seconds);
    engine::Task<> Co_LoadLook();
    void PlayOneShot(const std::string& sound);
    void SetBlend(float blend);

    engine::Handle<engine::SkeletonGraphic> _skeleton;
    engine::Handle<engine::SkeletonGraphic> _shadow;
    engine::Handle<engine::ClipAnimation> _anim;  // its first clip is the panel's animation
    std::string _mat = "intro_blend";             // the character material's shader
    engine::Handle<engine::Object> _shield;
    std::string _runAnim = "run";
    std::string _fx;
    std::string _runFx;  // kept for the panel's authors; the intro plays "Footsteps"
    /// The outfit the figures wear for each skin's skeleton key, as the player's own figure does.
    engine::OrderedMap<std::string, std::string> _outfits;

    std::shared_ptr<engine::Material> _material;
    std::shared_ptr<engine::Material> _shadowMaterial;
};

}  // namespace game
