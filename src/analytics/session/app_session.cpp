/*
 * Raises the stored launch count and, up to a count of five, asks FirebaseManager to call back
 * before logging an event named after it.
 */
#include "analytics/session/app_session.h"

#include "analytics/firebase/firebase_manager.h"
#include "engine/core/run.h"

namespace game {

int AppSession::GetSessionNumber() {
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    return prefs ? prefs->GetInt(PREF_OPEN_COUNT, 0) : 0;
}

void AppSession::IncreaseSessionNumber() {
    const int count = GetSessionNumber() + 1;
    // Stored before the callback is requested, because OnFirebaseReady reads the count back: a
    // stored 2 becomes 3 and gives Camp_session_3.
    if (engine::Preferences* prefs = engine::Run::Current().Prefs()) prefs->SetInt(PREF_OPEN_COUNT, count);
    if (count <= 5) FirebaseManager::CheckWaitForReady(&AppSession::OnFirebaseReady);
}

void AppSession::OnFirebaseReady(engine::Component*, bool) {
    FirebaseManager::LogEvent(fmt::format("Camp_session_{}", GetSessionNumber()));
}

}  // namespace game
