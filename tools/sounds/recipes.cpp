#include "recipes.h"

namespace soundgen {

// Effects sit at one loudness, music 2 dB under them so that it stays behind what the player must hear.
const std::vector<Recipe>& Recipes() {
    constexpr double kEffects = -18.0, kMusic = -20.0, kMusicQuality = 0.25;
    static const std::vector<Recipe> recipes = {
        {"heartbeat", Heartbeat, kEffects, true},
        {"heartbeat_fast", HeartbeatFast, kEffects, true},
        {"footstep", Footstep, kEffects},
        {"footsteps", Footsteps, kEffects, true},
        {"wet_steps", WetSteps, kEffects, true},
        {"hunter_steps", HunterSteps, kEffects, true},
        {"hunter_bite", HunterBite, kEffects, true},
        {"button_click", ButtonClick, kEffects},
        {"door_creak", DoorCreak, kEffects},
        {"exit_door", ExitDoor, kEffects},
        {"pickup_chime", PickupChime, kEffects},
        {"jump_whoosh", JumpWhoosh, kEffects},
        {"worm_hole", WormHole, kEffects},
        {"scream", Scream, kEffects},
        {"power_outage", PowerOutage, kEffects},
        {"count_down", CountDown, kEffects},
        {"clock_tick", ClockTick, kEffects},
        {"trap_fall", TrapFall, kEffects},
        {"kill", Kill, kEffects},
        {"blood_fall", BloodFall, kEffects, true},
        {"popup_show", PopupShow, kEffects},
        {"win", Win, kEffects},
        {"lose", Lose, kEffects},
        {"hunter_laugh", HunterLaugh, kEffects},
        {"hider_laugh", HiderLaugh, kEffects},
        {"lotto", Lotto, kEffects, true},
        {"mode_confirm", ModeConfirm, kEffects},
        {"character_appear", CharacterAppear, kEffects},
        // Music is long and plays under everything else: a lower quality halves its files.
        {"music_bed", MusicBed, kMusic, true},
        {"music_home", MusicHome, kMusic, true, kMusicQuality},
        {"music_hide", MusicHide, kMusic, true, kMusicQuality},
        {"music_hunt", MusicHunt, kMusic, true, kMusicQuality},
    };
    return recipes;
}

}  // namespace soundgen
