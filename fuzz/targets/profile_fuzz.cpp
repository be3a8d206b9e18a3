// The stored profile ("USER_DATA"): loading it at launch, and the stage it points the game to.
#include <cstdio>
#include <cstdlib>

#include "engine/prefs/preferences.h"
#include "fuzz/support/file_guard.h"
#include "fuzz/support/game_run.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    fuzz::GameRun run;
    run.Prefs().SetString(game::User::USER_DATA, text);
    fuzz::ArmedFiles armed(fuzz::AllowedFolders());
    game::User::Load();
    // What a launch asks of the profile next: the level to show, the stage to load, and a save.
    (void)game::User::StageDisplay();
    (void)game::User::WinStreak();
    (void)game::User::LoseStreak();
    (void)game::StageData::LoadStage(game::User::StageId());
    game::User::Save();

    game::UserData read;
    std::string why;
    if (game::UserData::FromJson(text, read, why)) {
        // A profile that reads is written so that it reads again.
        const std::string written = read.ToJson();
        game::UserData again;
        if (!game::UserData::FromJson(written, again, why)) {
            std::fprintf(stderr, "a profile that read does not read after a save (%s): %s\n", why.c_str(),
                         written.c_str());
            std::abort();
        }
    }
    return 0;
}
