/*
 * Creates one control panel per engine run, which owns the answer queue and shares the remote
 * store, and copies the service options into it.
 */
#include "sdk/local/stand_ins.h"

#include "engine/core/run.h"
#include "sdk/local/answer_queue.h"
#include "sdk/local/remote_store.h"
#include "sdk/service_options.h"

namespace sdk {

StandIns& StandIns::Current() {
    return engine::PerRun<StandIns>();
}

StandIns::StandIns()
    : _remote(std::make_shared<RemoteStore>()), _answers(std::make_unique<AnswerQueue>(engine::Run::Current())) {}

// Defaulted here, where AnswerQueue is complete: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
StandIns::~StandIns() = default;

int StandIns::PendingAnswers() const {
    return _answers->Pending();
}

AnswerQueue& StandIns::Answers() {
    return *_answers;
}

}  // namespace sdk

namespace sdk {

void Configure(const ServiceOptions& options) {
    StandIns::Current().remoteFile = options.remoteValuesFile;
    StandIns::Current().ads.closeByButton = options.personAtScreen;
}

}  // namespace sdk
