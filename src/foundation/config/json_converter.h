#pragma once

// Include only in the source files of owners that read JSON tables: it pulls in the full JSON library.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/text/json.h"
#include "foundation/config/config_source.h"

namespace game::TrevikGames::Core {

/// A JSON table read into a T with the reader's defaults. Resolved as a shared, read-only object, so the cache
/// hands every caller the same table. Malformed text, an empty text and the literal null fail, and the resolver
/// asks the next source.
template <class T>
class JsonConverter final : public IConfigConverter<std::shared_ptr<const T>> {
public:
    bool TryConvert(const std::string& raw, std::shared_ptr<const T>& value) const override {
        engine::Json json;
        std::string error;
        if (!engine::ParseJson(raw, json, error) || json.is_null()) return false;
        try {
            value = std::make_shared<const T>(json.template get<T>());
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
};

}  // namespace game::TrevikGames::Core
