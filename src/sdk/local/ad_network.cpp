#include "sdk/local/ad_network.h"

#include <algorithm>
#include <cctype>

#include "engine/core/run.h"
#include "engine/text/format.h"
#include "sdk/local/ad_panel.h"
#include "sdk/local/answer_queue.h"

namespace sdk {
namespace {

bool IsRewardedFormat(const std::string& format) {
    return format == "Rewarded" || format == "InterstitialReward";
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

glm::vec2 DefaultAdSize(AdLayout layout) {
    switch (layout) {
        case AdLayout::Banner:
            return {0.0f, 50.0f};
        case AdLayout::Rectangle:
            return {300.0f, 250.0f};
        case AdLayout::NativeSmall:
            return {0.0f, 96.0f};
        case AdLayout::NativeMedium:
            return {0.0f, 320.0f};
        case AdLayout::FullScreen:
            break;
    }
    return {0.0f, 0.0f};
}

// The ad.

NetworkAd::NetworkAd(AdNetwork& network, std::string sdk, std::string format, std::string unit, AdScript script,
                     int serial)
    : _net(&network),
      _alive(network._alive),
      _posts(network._posts),
      _mainThread(network._mainThread),
      _network(std::move(sdk)),
      _format(std::move(format)),
      _unit(std::move(unit)),
      _script(std::move(script)),
      _responseId(fmt::format("local-{}-{:05}", Lower(_network), serial)),
      _adapterName("LocalTestAdAdapter") {}

NetworkAd::~NetworkAd() = default;

void NetworkAd::Listen(std::weak_ptr<void> owner, AdListener listener) {
    std::lock_guard lock(_listenerMutex);
    _owner = std::move(owner);
    _listener = std::move(listener);
}

void NetworkAd::OnMain(std::function<void()> work) {
    if (std::this_thread::get_id() == _mainThread) {
        if (!_alive.expired()) work();
        return;
    }
    _posts->Post([alive = _alive, self = shared_from_this(), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void NetworkAd::Publish(const std::string& event) {
    OnMain([this, event] { _net->Publish({_network, _format, _unit, event}); });
}

void NetworkAd::Send(const std::string& event, std::function<void(const AdListener&)> send) {
    std::shared_ptr<void> owner;
    {
        std::lock_guard lock(_listenerMutex);
        owner = _owner.lock();
    }
    Publish(event);
    _net->Later(0.0, [self = shared_from_this(), owner = std::move(owner), send = std::move(send)] {
        AdListener listener;
        {
            std::lock_guard lock(self->_listenerMutex);
            listener = self->_listener;
        }
        send(listener);
    });
}

void NetworkAd::ShowFullScreen() {
    OnMain([this] { DoShowFullScreen(); });
}

void NetworkAd::ShowView(AdViewPlace place) {
    OnMain([this, place] { DoShowView(place); });
}

void NetworkAd::HideView() {
    OnMain([this] { DoHide(); });
}

void NetworkAd::Destroy() {
    OnMain([this] { DoDestroy(); });
}

void NetworkAd::DoShowFullScreen() {
    Publish("show");
    const auto fail = [this](const std::string& message) {
        Send("show_failed", [message](const AdListener& l) {
            if (l.showFailed) l.showFailed(message);
        });
    };
    if (_stage == Stage::Destroyed) return fail("The ad was destroyed.");
    if (_stage != Stage::Loaded) return fail("The ad has already been shown.");
    _stage = Stage::Closed;  // shown once, whatever follows
    if (_script.show == Outcome::Fail) return fail(_script.error);
    if (_script.show == Outcome::Silent) return;  // nothing on screen, no answer

    _stage = Stage::Showing;
    _place = AdViewPlace{AdLayout::FullScreen, AdSpot::Center, {0.0f, 0.0f}};
    AdPanel& panel = AdPanel::Build(shared_from_this(), _place);
    panel.GetObject().SetRunsWhilePaused(true);
    panel.GetObject().SetActive(true);
    _panel = panel.GetObject().Self();
    _panelComponent = &panel;
    _net->_onScreen.push_back(shared_from_this());

    _impressed = true;
    Send("displayed", [](const AdListener& l) {
        if (l.displayed) l.displayed();
    });
    if (_script.micros) {
        const AdPayment payment{*_script.micros, _script.currency, _script.precision};
        Send("paid", [payment](const AdListener& l) {
            if (l.paid) l.paid(payment);
        });
    }
    if (_script.click) Click();
    // Posted from the answer that follows the displayed event, so the port's handling of that event (posted as it
    // was delivered) runs before the pause.
    _net->Later(0.0, [self = shared_from_this(), posts = _posts, alive = _alive] {
        posts->Post([self, alive] {
            if (alive.lock()) self->PauseForShow();
        });
    });
}

void NetworkAd::PauseForShow() {
    if (_stage != Stage::Showing) return;  // destroyed meanwhile
    _stage = Stage::Paused;
    engine::Run& run = engine::Run::Current();
    _pausedRun = !run.Paused();
    if (_pausedRun) run.SetPaused(true);
    if (_panel) _panelComponent->StartCountdown(_script.seconds);
}

void NetworkAd::CountdownEnded() {
    if (_stage != Stage::Paused) return;
    const bool reward = IsRewardedFormat(_format) && _script.reward;
    if (reward && !_rewardSent) {
        _rewardSent = true;
        Send("reward", [](const AdListener& l) {
            if (l.rewarded) l.rewarded();
        });
    }
    if (_panel) _panelComponent->ShowCloseButton(reward);
    if (StandIns::Current().ads.closeByButton) return;
    // Unattended, it closes by itself once the reward (sent above) is out, so that it is heard during the pause.
    _net->Later(0.0, [self = shared_from_this(), posts = _posts, alive = _alive] {
        posts->Post([self, alive] {
            if (alive.lock()) self->Close();
        });
    });
}

void NetworkAd::Close() {
    if (_stage != Stage::Paused) return;
    const std::shared_ptr<NetworkAd> self = shared_from_this();  // it may leave the screen list last
    _stage = Stage::Closed;
    RemovePanel();
    if (_pausedRun) {
        _pausedRun = false;
        engine::Run::Current().SetPaused(false);
    }
    Send("closed", [](const AdListener& l) {
        if (l.closed) l.closed();
    });
}

void NetworkAd::Click() {
    Send("clicked", [](const AdListener& l) {
        if (l.clicked) l.clicked();
    });
}

void NetworkAd::DoShowView(AdViewPlace place) {
    if (_stage == Stage::Destroyed) return;
    if (place.size == glm::vec2(0.0f)) place.size = DefaultAdSize(place.layout);
    if (!_panel || !_panel->ActiveSelf()) Publish("show");
    if (!_impressed) {
        if (_script.show == Outcome::Fail) {
            _stage = Stage::Destroyed;  // a view that failed to show stays off screen
            Send("show_failed", [message = _script.error](const AdListener& l) {
                if (l.showFailed) l.showFailed(message);
            });
            return;
        }
        if (_script.show == Outcome::Silent) return;
    }
    const std::shared_ptr<NetworkAd> self = shared_from_this();
    if (_panel && (place.layout != _place.layout || place.spot != _place.spot || place.size != _place.size))
        RemovePanel();
    _place = place;
    if (!_panel) {
        AdPanel& panel = AdPanel::Build(self, _place);
        _panel = panel.GetObject().Self();
        _panelComponent = &panel;
        _net->_onScreen.push_back(self);
    }
    _panel->SetActive(true);
    _stage = Stage::Showing;
    if (_impressed) return;
    _impressed = true;
    Send("displayed", [](const AdListener& l) {
        if (l.displayed) l.displayed();
    });
    if (_script.micros) {
        const AdPayment payment{*_script.micros, _script.currency, _script.precision};
        Send("paid", [payment](const AdListener& l) {
            if (l.paid) l.paid(payment);
        });
    }
    if (_script.click) Click();
}

void NetworkAd::DoHide() {
    if (!_panel || !_panel->ActiveSelf()) return;
    _panel->SetActive(false);
    Publish("hide");
}

void NetworkAd::DoDestroy() {
    if (_stage == Stage::Destroyed) return;
    const std::shared_ptr<NetworkAd> self = shared_from_this();
    _stage = Stage::Destroyed;
    RemovePanel();
    Publish("destroy");
    if (_pausedRun) {  // a full-screen ad taken down while up: the game goes on, with no close
        _pausedRun = false;
        engine::Run::Current().SetPaused(false);
    }
}

void NetworkAd::RemovePanel() {
    if (_panel) engine::Run::Current().GetWorld().Destroy(*_panel);
    _panel = {};
    _panelComponent = nullptr;
    // Callers hold the ad: this may be the screen list's last reference.
    std::erase_if(_net->_onScreen, [this](const std::shared_ptr<NetworkAd>& ad) { return ad.get() == this; });
}

// The network.

AdNetwork& AdNetwork::Current() {
    return engine::PerRun<AdNetwork>();
}

AdNetwork::AdNetwork()
    : _mainThread(std::this_thread::get_id()),
      _posts(&engine::Run::Current().Posts()),
      _alive(std::make_shared<bool>(true)) {
    StandIns::Current();  // made first, so that its answer worker outlives the network
}

AdNetwork::~AdNetwork() {
    _alive.reset();
    _onScreen.clear();
}

void AdNetwork::Later(double seconds, std::function<void()> work) {
    StandIns& script = StandIns::Current();
    script.Answers().Later(script.timing, seconds, std::move(work));
}

void AdNetwork::Publish(const AdTraceEntry& entry) {
    StandIns::Current().adEvents.Raise(entry);
}

AdScript AdNetwork::NextScript(const std::string& format) {
    const auto& formats = StandIns::Current().ads.formats;
    const auto found = formats.find(format);
    if (found == formats.end() || found->second.empty()) return AdScript{};
    const size_t turn = _loadsByFormat[format]++;
    return found->second[std::min(turn, found->second.size() - 1)];
}

void AdNetwork::Load(const std::string& sdk, const std::string& format, const std::string& unit, LoadAnswer answer) {
    if (std::this_thread::get_id() == _mainThread) return DoLoad(sdk, format, unit, std::move(answer));
    _posts->Post([alive = std::weak_ptr<bool>(_alive), this, sdk, format, unit, answer = std::move(answer)]() mutable {
        if (alive.lock()) DoLoad(sdk, format, unit, std::move(answer));
    });
}

void AdNetwork::DoLoad(const std::string& sdk, const std::string& format, const std::string& unit, LoadAnswer answer) {
    const AdScript script = NextScript(format);
    Publish({sdk, format, unit, "load"});
    if (script.load == Outcome::Silent) return;
    auto ad = std::make_shared<NetworkAd>(*this, sdk, format, unit, script, ++_serial);
    const bool fills = script.load == Outcome::Ok;
    Later(script.loadSeconds, [ad, fills, error = script.error, answer = std::move(answer)] {
        ad->Publish(fills ? "loaded" : "load_failed");
        if (fills) {
            answer(ad, {});
        } else {
            answer(nullptr, error);
        }
    });
}

void AdNetwork::Start(const std::string& sdk, std::function<void(bool started)> done) {
    if (std::this_thread::get_id() != _mainThread) {
        _posts->Post([alive = std::weak_ptr<bool>(_alive), this, sdk, done = std::move(done)]() mutable {
            if (alive.lock()) Start(sdk, std::move(done));
        });
        return;
    }
    const AdsScript& script = StandIns::Current().ads;
    const auto found = script.starts.find(sdk);
    const Outcome outcome = found == script.starts.end() ? Outcome::Ok : found->second;
    Publish({sdk, "", "", "start"});
    if (outcome == Outcome::Silent) return;
    Later(script.startSeconds, [done = std::move(done), started = outcome == Outcome::Ok] { done(started); });
}

std::vector<AdPanelView> AdNetwork::Panels() const {
    std::vector<AdPanelView> views;
    for (const auto& ad : _onScreen) {
        if (!ad->_panel || !ad->_panel->ActiveInHierarchy()) continue;
        const AdPanel& panel = *ad->_panelComponent;
        AdPanelView view;
        view.network = ad->_network;
        view.format = ad->_format;
        view.unit = ad->_unit;
        view.layout = ad->_place.layout;
        view.screen = panel.ScreenRect();
        view.closable = panel.Closable();
        view.closeAt = panel.CloseAt();
        view.actionAt = panel.ActionAt();
        views.push_back(std::move(view));
    }
    return views;
}

}  // namespace sdk
