/*
 * Binds a poster to the current run's post queue and to the thread that constructs it.
 */
#include "ads/core/ports/main_thread_poster.h"

#include "engine/core/run.h"

namespace game::TrevikGames::TrevikAds {

MainThreadPoster::MainThreadPoster()
    : _posts(&engine::Run::Current().Posts()),
      _mainThread(std::this_thread::get_id()),
      _alive(std::make_shared<const int>(0)) {}

}  // namespace game::TrevikGames::TrevikAds
