#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

/// One sound of the game: its file name (without extension), how it is made, the loudness it is set to, and
/// whether it loops (then its tail runs on into its start, so the seam does not click).
struct Recipe {
    std::string name;
    std::function<Sound()> make;
    double loudness;  // dBFS, as Measure reads it
    bool loops = false;
    double quality = 0.45;  // Vorbis, 0..1; the effects are simple and short, so a middling setting keeps them clean
};

const std::vector<Recipe>& Recipes();

constexpr int kEffectRate = 22050;
constexpr double kCeiling = -1.5;  // dBFS before encoding; the encoder adds a little on top

// Interface and kit effects.
Sound Heartbeat();
Sound Footstep();
Sound ButtonClick();
Sound DoorCreak();
Sound PickupChime();
Sound JumpWhoosh();
Sound WormHole();
Sound Scream();

// Sounds of the level: the player, the hunter, the stage and its clock.
Sound HeartbeatFast();
Sound Footsteps();
Sound WetSteps();
Sound HunterSteps();
Sound HunterBite();
Sound ExitDoor();
Sound PowerOutage();
Sound CountDown();
Sound ClockTick();
Sound TrapFall();
Sound Kill();
Sound BloodFall();

// Sounds of the screens around a level.
Sound PopupShow();
Sound Win();
Sound Lose();
Sound HunterLaugh();
Sound HiderLaugh();
Sound Lotto();
Sound ModeConfirm();
Sound CharacterAppear();

// Music, each a seamless loop.
Sound MusicBed();
Sound MusicHome();
Sound MusicHide();
Sound MusicHunt();

}  // namespace soundgen
