#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/metricbin/parameter_data.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/net/http_client.h"
#include "engine/registry/registry.h"

namespace game::TrevikGames::Tracking {

using Parameters = std::vector<std::pair<std::string, ParamValue>>;

/// Posts each game event at once to the event-ingest service as one JSON object, with the common properties of the
/// run (app, device, pseudo user and session). No batching, queue or retry: an event that fails is lost. Events go
/// to the registered uploader; before it is initialised (the service ready) they are dropped with an error line.
class MetricbinUploader : public engine::Component {
public:
    struct Settings {
        bool LogSessionId = true;
        bool LogDeviceId = true;
        bool LogPayloadToConsole = true;
        static void Describe(engine::Class<Settings>& type);
    };
    static void Describe(engine::Class<MetricbinUploader>& type);

    Settings _logSettings;
    std::string _url;  // the endpoint; empty: the settings' address, and with none nothing is sent

    static void LogEvent(const std::string& name, const std::string& paramName, int value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const Parameters& parameters);
    static void LogEvent(const std::string& name, const std::vector<ParameterData>& parameters);
    /// A common property of every later event. An empty name is refused with an error line, and still stored.
    static void SetUserProperties(const std::string& name, const std::string& value);
    static std::string GenerateSessionId(const std::string& userId);
    static std::string GetSettingsApiKey();

    /// Once the service is ready: the HTTP client, the key and the common properties.
    void Initialize();
    bool Initialized() const { return _httpClient != nullptr || _transportInUse; }

    /// A request as it leaves. Listeners (the playtest trace) hear each one; the key's value is in `headers`, so a
    /// listener must not write it out.
    struct Request {
        std::string url;
        engine::HttpHeaders headers;
        std::string body;
    };
    static engine::Event<const Request&>& Requests();
    /// Replaces the network for the run: each request is handed to `transport` instead (the playtest tool answers
    /// in process), with the answer to call on the frame loop when (if ever) the exchange ends, as the HTTP client's
    /// would be. Set it before the uploader initialises.
    using Answer = std::function<void(const engine::HttpResponse&)>;
    using Transport = std::function<void(const Request&, Answer answer)>;
    static void SetTransport(Transport transport);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SendDataEvent(const std::string& eventName, const Parameters& parameters);
    void SetProperty(const std::string& name, ParamValue value);

    std::string _apiKey;
    std::unique_ptr<engine::HttpClient> _httpClient;  // owned; its answers die with it
    bool _transportInUse = false;
    Parameters _eventProperties;  // insertion order is the body's order
};

}  // namespace game::TrevikGames::Tracking
