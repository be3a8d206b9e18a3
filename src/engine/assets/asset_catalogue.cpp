/*
 * Keeps a list of asset entries read from a JSON file and answers requests for them through
 * operations that finish in a later frame. Initialize, LoadLocations and LoadAsset each return an
 * operation at once and queue its completion with Defer. ProcessArrivals runs the queued
 * completions, and it must be called with advancing frame numbers or no request ever finishes. The
 * two load calls fail until an Initialize has succeeded.
 */
#include "engine/assets/asset_catalogue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/time/clock.h"

namespace engine {

// The file is read and its entries are added during the call; only the outcome is deferred.
AssetOp AssetCatalogue::Initialize(const std::string& catalogueFile) {
    auto op = std::make_shared<AssetOperation>();
    std::ifstream in(catalogueFile);
    std::string error;
    if (!in) {
        error = "Cannot read the asset catalogue " + catalogueFile;
    } else {
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off, so malformed text gives a discarded value,
        // tested below.
        auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains("entries") || !json["entries"].is_array()) {
            error = catalogueFile + ": not a catalogue (expected an object with an \"entries\" list)";
        } else {
            for (const auto& item : json["entries"]) {
                // A missing key yields a null value, which is not a string, so absent and wrongly
                // typed fields are caught alike.
                if (!item.is_object() || !item.value("key", nlohmann::ordered_json()).is_string() ||
                    !item.value("path", nlohmann::ordered_json()).is_string()) {
                    error = catalogueFile + ": an entry lacks its \"key\" or \"path\" text";
                    break;
                }
                CatalogueEntry entry{item["key"], item["path"], item.value("type", std::string("scene")), {}};
                if (item.contains("labels") && item["labels"].is_array())
                    for (const auto& label : item["labels"])
                        if (label.is_string()) entry.labels.push_back(label);
                AddEntry(std::move(entry));
            }
        }
    }
    Defer([this, op, error] {
        if (!error.empty()) {
            op->Fail(error);
            return;
        }
        _initialized = true;
        op->Succeed();
    });
    return op;
}

void AssetCatalogue::AddEntry(CatalogueEntry entry) {
    // A repeated key replaces the entry but keeps its first place in _order, so no key is listed
    // twice.
    if (!_entries.contains(entry.key)) _order.push_back(entry.key);
    _entries[entry.key] = std::move(entry);
}

const CatalogueEntry* AssetCatalogue::Find(const std::string& key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

AssetOp AssetCatalogue::LoadLocations(std::string keyOrLabel, std::string type) {
    auto op = std::make_shared<AssetOperation>();
    Defer([this, op, keyOrLabel = std::move(keyOrLabel), type = std::move(type)] {
        // Checked on delivery, not on request, so a call queued right behind Initialize in the
        // same frame can still succeed.
        if (!_initialized) {
            op->Fail("The asset catalogue is not initialised");
            return;
        }
        for (const std::string& key : _order) {
            const CatalogueEntry& entry = _entries.at(key);
            const bool named = entry.key == keyOrLabel ||
                               std::find(entry.labels.begin(), entry.labels.end(), keyOrLabel) != entry.labels.end();
            // An empty type accepts every entry. Keys come out in the order they were added, and
            // no match is a success with an empty list.
            if (named && (type.empty() || entry.type == type)) op->_locations.push_back(key);
        }
        op->Succeed();
    });
    return op;
}

AssetOp AssetCatalogue::LoadAsset(std::string key) {
    auto op = std::make_shared<AssetOperation>();
    Defer([this, op, key = std::move(key)] {
        if (!_initialized) {
            op->Fail("The asset catalogue is not initialised");
            return;
        }
        const CatalogueEntry* entry = Find(key);
        if (!entry) {
            op->Fail("No asset has the address '" + key + "'");
            return;
        }
        std::string error;
        // Without a loader the asset is null and `error` stays empty, which leads to the general
        // message below.
        std::shared_ptr<Asset> asset = _loader ? _loader(*entry, error) : nullptr;
        if (!asset) {
            op->Fail(error.empty() ? "Asset '" + key + "' could not be loaded" : error);
            return;
        }
        // The result is stored before Succeed, so it is in place once the operation reports
        // success.
        op->_result = std::move(asset);
        op->Succeed();
    });
    return op;
}

void AssetCatalogue::Defer(std::function<void()> finish) {
    _pending.push_back({_clock.FrameCount(), std::move(finish)});
}

// A request stamped with frame 10 stays queued while `frame` is 10 and is answered at 11.
void AssetCatalogue::ProcessArrivals(int64_t frame) {
    if (_pending.empty()) return;
    // Answers never come in the frame of their request; those asked for by a callback wait a frame.
    _arriving.clear();
    std::erase_if(_pending, [&](Pending& pending) {
        if (pending.frame >= frame) return false;
        // Due requests move to a second list before any runs, because a completion may call Defer
        // and so change _pending during the loop.
        _arriving.push_back(std::move(pending));
        return true;
    });
    for (Pending& pending : _arriving)
        pending.finish();
    // Releases the closures and the operations they hold.
    _arriving.clear();
}

}  // namespace engine
