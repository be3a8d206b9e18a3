#pragma once

// Include only where a ReactProperty is written to or read from JSON: it pulls in the full JSON library.

#include <nlohmann/json.hpp>

#include "foundation/bus/react_property.h"

namespace game {

/// Stores a ReactProperty as its bare value. Reading makes a new property holding the value, without subscribers.
template <class T>
struct ReactPropertyConverter {
    template <class Json>
    static void Write(Json& json, const ReactProperty<T>& property) {
        json = property.Value();
    }
    template <class Json>
    static ReactProperty<T> Read(const Json& json) {
        return ReactProperty<T>(json.template get<T>());
    }
};

}  // namespace game

namespace nlohmann {
template <class T>
struct adl_serializer<game::ReactProperty<T>> {
    template <class Json>
    static void to_json(Json& json, const game::ReactProperty<T>& property) {
        game::ReactPropertyConverter<T>::Write(json, property);
    }
    template <class Json>
    static game::ReactProperty<T> from_json(const Json& json) {
        return game::ReactPropertyConverter<T>::Read(json);
    }
};
}  // namespace nlohmann
